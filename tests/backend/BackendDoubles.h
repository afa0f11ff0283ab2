/*
 * Stands in for dialogs, login and analytics, so tests can see what the request layer asks of them
 * and when. BackendDoubles installs the doubles, after which calls reach them through the service
 * seams and are noted with the fake clock's time. The doubles keep references to the HeadlessApp,
 * so it must exist first and outlive their use.
 */
#pragma once
// Test doubles for the services the request layer reaches above itself.

#include "backend/BackendServices.h"
#include "backend/IBackendDialogs.h"
#include "backend/PlayFabErrorEvent.h"
#include "backend/PlayFabTasks.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/seams/AppServices.h"
#include "core/seams/ILoginFlow.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// Fake seconds are summed from frame steps of 1/60 s; a sum may fall short by a tick.
constexpr double kClockSlack = 1e-6;

struct RecordedEvent {
    int count;
    int errorCode;
    double at; // fake seconds
    std::string message;
};

// Every "playfab_error" event as the analytics front hands it on.
inline RecordingAnalytics<RecordedEvent>::Keep PlayFabErrorEvents(HeadlessApp& app) {
    // The app is captured by reference and its clock is read when the event arrives, so the time
    // noted is that of the hand-over.
    return [&app](Talvorin::IAnalytic& analytic) -> std::optional<RecordedEvent> {
        if (analytic.EventName() != Analytics::Events::PlayFabErrorEvent::kEventName)
            return std::nullopt;
        auto metrics = analytic.Metrics();
        auto attributes = analytic.Attributes();
        return RecordedEvent{std::get<std::int32_t>(*metrics.Find("count")),
                             std::get<std::int32_t>(*metrics.Find("error_code")), app.Clock().ElapsedSeconds(),
                             *attributes.Find("error_message")};
    };
}

class RecordingDialogs final : public Talvorin::IBackendDialogs {
public:
    struct Modal {
        Talvorin::BackendModal modal;
        double at;
    };
    struct Notice {
        std::string key;
        double openedAt;
        // Stays -1 until the notice is shut down, which tells an open notice from a closed one.
        double closedAt = -1;
    };

    explicit RecordingDialogs(HeadlessApp& app) : mApp(app) {}

    Engine::Task<void> ShowModal(const Talvorin::BackendModal& modal) override {
        modals.push_back({modal, mApp.Clock().ElapsedSeconds()});
        // The modal is noted in either mode. With autoPress the caller goes on at once; without
        // it, its task stays pending until Press().
        if (autoPress)
            return Engine::CompletedTask();
        held.emplace_back();
        return held.back().GetTask();
    }
    std::shared_ptr<Talvorin::IBackendNoButtonDialog> ShowNoButtonDialog(const std::string& key) override {
        notices.push_back({key, mApp.Clock().ElapsedSeconds()});
        // The handle keeps an index, since a pointer into notices would dangle once the vector
        // grows.
        return std::make_shared<Handle>(*this, notices.size() - 1);
    }
    // Other keys come back unchanged, so tests can compare keys; the one template keeps its {0} to
    // show what gets filled in.
    std::string GetText(const std::string& key) override { return key == "app.fatalerror" ? "Error {0}" : key; }

    // Presses the oldest dialog still open.
    void Press() {
        // A dialog must be open, as front() on an empty vector is undefined. The source is taken
        // out before it completes, because the resumed caller may open another dialog and change
        // held.
        auto source = held.front();
        held.erase(held.begin());
        source.TrySetResult();
    }

    bool autoPress = true;
    std::vector<Modal> modals;
    std::vector<Notice> notices;
    std::vector<Engine::TaskCompletionSource<void>> held;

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

// Logs in again with one device through the game's own login operation.
class DeviceSession final : public Talvorin::ILoginFlow {
public:
    explicit DeviceSession(std::string deviceId) : mDeviceId(std::move(deviceId)) {}
    void LogOut() override {
        ++logOuts;
        // Without the old credentials, the login that follows has to obtain a new session.
        PlayFab::PlayFabClientAPI::ForgetAllCredentials();
    }
    // The progress callback and the flag are ignored; the device login is the whole flow.
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)>, bool) override {
        ++logins;
        return Login(mDeviceId);
    }
    bool IsSceneChangedError(const PlayFab::PlayFabError& error) override {
        return Talvorin::PlayFabExtensions::IsSceneChangedError(error);
    }
    // The id is taken by value so that the coroutine owns it: a reference could dangle after the
    // first suspension. An empty result means success.
    static Engine::Task<std::optional<PlayFab::PlayFabError>> Login(std::string deviceId) {
        PlayFab::ClientModels::LoginWithAndroidDeviceIDRequest request;
        request.AndroidDeviceId = deviceId;
        // A device the backend does not know gets a new account instead of an error.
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

// Every double installed, for a test's lifetime (the app's reset drops them afterwards),
// with the game on an empty "mainmenu" scene and an empty "title" scene to go back to.
struct BackendDoubles {
    explicit BackendDoubles(HeadlessApp& app, std::string deviceId = "device-main")
        : events(), dialogs(std::make_shared<RecordingDialogs>(app)),
          session(std::make_shared<DeviceSession>(std::move(deviceId))) {
        // The recorder writes into this object's events vector, so the object has to stay in place
        // while the analytics is in use.
        Talvorin::AnalyticsSystem::Configure(
            AllOnToggles{}, std::make_unique<RecordingAnalytics<RecordedEvent>>(events, PlayFabErrorEvents(app)));
        Talvorin::BackendServices::Dialogs().Set(dialogs);
        Talvorin::AppServices::Login().Set(session);
        Engine::SceneManager::RegisterScene("mainmenu", [](Engine::Scene&) {});
        Engine::SceneManager::RegisterScene("title", [](Engine::Scene&) { ++titleLoads(); });
        // The counter is static and keeps its value between tests, so each set of doubles starts
        // it at zero.
        titleLoads() = 0;
        Engine::SceneManager::LoadScene("mainmenu");
        // One frame lets the scene load take place before the test goes on.
        app.StepFrames(1);
    }
    // A function-local static lets the scene callback count without capturing an object that might
    // be gone when it runs.
    static int& titleLoads() {
        static int loads = 0;
        return loads;
    }
    std::vector<RecordedEvent> events; // the "playfab_error" events, in order
    std::shared_ptr<RecordingDialogs> dialogs;
    std::shared_ptr<DeviceSession> session;
};

} // namespace Testing
