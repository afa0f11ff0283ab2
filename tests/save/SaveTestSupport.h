#pragma once
// Shared fixture for the save tests: a fixed wall clock, a temporary data folder, the process
// reset around each test, and recording doubles of the services the save layer calls.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"
#include "save/SaveServices.h"

namespace SaveTesting {

class RecordingSaveData : public Talvorin::IPlayFabSaveData {
public:
    bool canProcess = true;
    std::vector<bool> appRequests;
    std::vector<bool> storyRequests;
    bool CanProcessSaveRequest() const override { return canProcess; }
    void RequestSaveAppData(bool force) override {
        if (canProcess) {
            appRequests.push_back(force);
        }
    }
    void RequestSaveStoryData(bool force) override {
        if (canProcess) {
            storyRequests.push_back(force);
        }
    }
};

class RecordingNotifications : public Talvorin::NotificationImplBase {
public:
    struct Sent {
        Runtime::TimeSpan delay;
        std::string title, ticker, message;
    };
    std::vector<Sent> sent;
    void SendNotification(Runtime::TimeSpan delay, const std::string& title, const std::string& ticker,
                          const std::string& message) override {
        sent.push_back({delay, title, ticker, message});
    }
    void ClearLocalNotifications() override { sent.clear(); }
};

class RecordingOverlay : public Talvorin::IWalletOverlay {
public:
    std::vector<std::string> banners;
    std::vector<std::string> timerTexts;
    void ShowFeedbackText(const std::string& text, Talvorin::IAPItemType, std::function<void()> callback) override {
        banners.push_back(text);
        if (callback) {
            callback();
        }
    }
    void UpdateKeyTimer(const std::string& text) override { timerTexts.push_back(text); }
};

class SaveTest : public ::testing::Test {
public:
    // 2026-01-15T12:00:00Z
    static constexpr std::int64_t kNow = 639'040'752'000'000'000;

protected:
    void SetUp() override {
        Engine::ResetRegistry::ResetAll();
        nowTicks = kNow;
        Runtime::Clock::SetSource([this] { return nowTicks; }, [] { return std::int64_t{0}; });
        dataPath = (std::filesystem::temp_directory_path() /
                    ("mirelo-save-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                       .string();
        std::filesystem::remove_all(dataPath);
        std::filesystem::create_directories(dataPath);
        Engine::Files::SetPersistentDataPath(dataPath);
        sinkId = Engine::Debug::AddSink([this](const Engine::LogEntry& e) { logs.push_back(e.message); });
        Talvorin::SaveServices::SetSaveData(&saveData);
        Talvorin::SaveServices::SetNotificationManager(&notifications);
        Talvorin::SaveServices::SetOverlay(&overlay);
    }

    void TearDown() override {
        Engine::Debug::RemoveSink(sinkId);
        Engine::ResetRegistry::ResetAll();
        Runtime::Clock::ResetSource();
        std::filesystem::remove_all(dataPath);
    }

    bool Logged(std::string_view text) const {
        for (const auto& m : logs) {
            if (m.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::int64_t nowTicks = kNow;
    std::string dataPath;
    std::vector<std::string> logs;
    int sinkId = 0;
    RecordingSaveData saveData;
    RecordingNotifications notifications;
    RecordingOverlay overlay;
};

} // namespace SaveTesting
