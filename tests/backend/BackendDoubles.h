#pragma once
// Test doubles for the services the request layer reaches above itself.

#include "backend/BackendServices.h"
#include "backend/IBackendAnalytics.h"
#include "backend/IBackendDialogs.h"
#include "backend/IBackendScenes.h"
#include "backend/IBackendSession.h"
#include "backend/PlayFabErrorEvent.h"
#include "backend/PlayFabTasks.h"
#include "backend/PlayFabTimer.h"
#include "tests/harness/HeadlessApp.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

struct RecordedEvent {
    int count;
    int errorCode;
    double at;  // fake seconds
    std::string message;
};

class RecordingAnalytics final : public Talvorin::IBackendAnalytics {
public:
    explicit RecordingAnalytics(HeadlessApp& app) : mApp(app) {}
    void RecordEvent(const Analytics::Events::PlayFabErrorEvent& event) override
    {
        events.push_back({static_cast<int>(event.metrics().at("count")), static_cast<int>(event.metrics().at("error_code")),
                          mApp.Clock().ElapsedSeconds(), event.attributes().at("error_message")});
    }
    std::vector<RecordedEvent> events;

private:
    HeadlessApp& mApp;
};

class RecordingDialogs final : public Talvorin::IBackendDialogs {
public:
    struct Modal {
        Talvorin::BackendModal modal;
        double at;
    };
    struct Notice {
        std::string key;
        double openedAt;
        double closedAt = -1;
    };

    explicit RecordingDialogs(HeadlessApp& app) : mApp(app) {}

    Engine::Task<void> ShowModal(const Talvorin::BackendModal& modal) override
    {
        modals.push_back({modal, mApp.Clock().ElapsedSeconds()});
        if (autoPress)
            return Engine::CompletedTask();
        held.emplace_back();
        return held.back().GetTask();
    }
    std::shared_ptr<Talvorin::IBackendNoButtonDialog> ShowNoButtonDialog(const std::string& key) override
    {
        notices.push_back({key, mApp.Clock().ElapsedSeconds()});
        return std::make_shared<Handle>(*this, notices.size() - 1);
    }
    std::string GetText(const std::string& key) override { return key == "app.fatalerror" ? "Error {0}" : key; }
    void PushInputEnable() override { ++inputPushes; }
    void PopInputEnable() override { ++inputPops; }
    void PauseAllTweens() override { Talvorin::PlayFabTimer::PauseAll(); }
    void PlayAllTweens() override { Talvorin::PlayFabTimer::PlayAll(); }

    // Presses the oldest dialog still open.
    void Press()
    {
        auto source = held.front();
        held.erase(held.begin());
        source.TrySetResult();
    }

    bool autoPress = true;
    std::vector<Modal> modals;
    std::vector<Notice> notices;
    std::vector<Engine::TaskCompletionSource<void>> held;
    int inputPushes = 0;
    int inputPops = 0;

private:
    class Handle final : public Talvorin::IBackendNoButtonDialog {
    public:
        Handle(RecordingDialogs& owner, std::size_t index) : mOwner(owner), mIndex(index) {}
        void Shutdown() override { mOwner.notices[mIndex].closedAt = mOwner.mApp.Clock().ElapsedSeconds(); }

    private:
        RecordingDialogs& mOwner;
        std::size_t mIndex;
    };
    HeadlessApp& mApp;
};

class RecordingScenes final : public Talvorin::IBackendScenes {
public:
    std::string ActiveSceneName() override { return active; }
    void LoadSceneDirect(const std::string& sceneName) override { loads.push_back(sceneName); }
    std::string active = "mainmenu";
    std::vector<std::string> loads;
};

// Logs in again with one device through the game's own login operation.
class DeviceSession final : public Talvorin::IBackendSession {
public:
    explicit DeviceSession(std::string deviceId) : mDeviceId(std::move(deviceId)) {}
    void LogOut() override
    {
        ++logOuts;
        PlayFab::PlayFabClientAPI::ForgetAllCredentials();
    }
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(bool) override
    {
        ++logins;
        return Login(mDeviceId);
    }
    static Engine::Task<std::optional<PlayFab::PlayFabError>> Login(std::string deviceId)
    {
        PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = deviceId;
        request.CreateAccount = true;
        auto login = Talvorin::PlayFabTasks::LoginWithAndroidDeviceID(request, 0, 0);
        auto result = co_await login;
        co_return result.error;
    }
    int logOuts = 0;
    int logins = 0;

private:
    std::string mDeviceId;
};

// Every double installed, for a test's lifetime (the app's reset drops them afterwards).
struct BackendDoubles {
    explicit BackendDoubles(HeadlessApp& app, std::string deviceId = "device-main")
        : analytics(std::make_shared<RecordingAnalytics>(app)),
          dialogs(std::make_shared<RecordingDialogs>(app)),
          scenes(std::make_shared<RecordingScenes>()),
          session(std::make_shared<DeviceSession>(std::move(deviceId)))
    {
        Talvorin::BackendServices::SetAnalytics(analytics);
        Talvorin::BackendServices::SetDialogs(dialogs);
        Talvorin::BackendServices::SetScenes(scenes);
        Talvorin::BackendServices::SetSession(session);
    }
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<RecordingDialogs> dialogs;
    std::shared_ptr<RecordingScenes> scenes;
    std::shared_ptr<DeviceSession> session;
};

} // namespace Testing
