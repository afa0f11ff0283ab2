/*
 * Puts a save test into a known state and records what the save layer sends out. SetUp starts the
 * headless app, then lends the doubles to SaveServices, and the code under test reaches them from
 * there. Tests read the doubles afterwards, and move time with Advance, not by waiting. No
 * catalogue is registered here; a fixture that needs one adds it after calling this SetUp.
 */
#pragma once
// Shared fixture for the save tests: the headless harness (fake clock, temporary data folder,
// process reset, log capture) and recording doubles of the services the save layer calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DateTime.h"
#include "save/SaveServices.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingUploads.h"

namespace SaveTesting {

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
    // Clearing empties the same list, so sent holds what is still scheduled, not everything ever
    // sent.
    void ClearLocalNotifications() override { sent.clear(); }
};

class RecordingOverlay : public Talvorin::IWalletOverlay {
public:
    std::vector<std::string> banners;
    std::vector<std::string> timerTexts;
    void ShowFeedbackText(const std::string& text, Talvorin::IAPItemType, std::function<void()> callback) override {
        banners.push_back(text);
        // The callback runs at once, inside the call, so whatever it does is finished when
        // ShowFeedbackText returns.
        if (callback) {
            callback();
        }
    }
    void UpdateKeyTimer(const std::string& text) override { timerTexts.push_back(text); }
};

class SaveTest : public ::testing::Test {
public:
    static constexpr std::int64_t kNow = Testing::FakeClock::kDefaultStartTicks; // 2026-01-15T12:00:00Z

protected:
    void SetUp() override {
        app = std::make_unique<Testing::HeadlessApp>();
        dataPath = app->DataPath();
        Talvorin::SaveServices::SaveData().SetBorrowed(saveData);
        Talvorin::SaveServices::NotificationManager().SetBorrowed(notifications);
        Talvorin::SaveServices::Overlay().SetBorrowed(overlay);
    }
    // The app goes first, while the lent doubles are still alive; as members they are destroyed
    // only after TearDown.
    void TearDown() override { app.reset(); }

    std::int64_t Now() const { return app->Clock().UtcNowTicks(); }
    void Advance(std::int64_t seconds) {
        app->AdvanceWallTime(Runtime::TimeSpan::FromTicks(seconds * Runtime::TimeSpan::TicksPerSecond));
    }
    bool Logged(std::string_view text) const { return app->Logs().Contains(text); }

    std::unique_ptr<Testing::HeadlessApp> app;
    std::string dataPath;
    Testing::RecordingUploads saveData;
    RecordingNotifications notifications;
    RecordingOverlay overlay;
};

} // namespace SaveTesting
