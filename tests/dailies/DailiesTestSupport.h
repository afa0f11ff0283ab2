/*
 * Start connects the fixture's members to the global services, and TearDown releases the parts
 * that depend on each other in reverse order. Analytics are copied into events as they are sent,
 * and tests read them through Named and the accessors of Event. The functions at the end build
 * tarot content whose texts carry the host and the pool in their names, so a test can tell from a
 * text alone where it was drawn. Derived fixtures must call the base SetUp before they touch
 * appSave.
 */
#pragma once
// Shared fixture for the dailies tests: the headless harness started at a chosen local time
// (fake clock, local = UTC unless the offset is moved), recording doubles for uploads,
// notifications, the wallet banner and analytics, a seeded dailies generator, and a small
// tarot content of three hosts.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/IAnalytic.h"
#include "core/app/AppTuningData.h"
#include "dailies/DailiesRandom.h"
#include "dailies/TarotDataManager.h"
#include "runtime/DateTime.h"
#include "save/AppSaveFileManager.h"
#include "save/SessionSaveFileManager.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"
#include "tests/harness/RecordingUploads.h"
#include "tests/save/SaveTestSupport.h"

namespace DailiesTesting {

// A copy of what one analytic carried, so it can be examined after the analytic itself is gone.
struct Event {
    std::string name;
    Talvorin::AnalyticsAttributes attributes;
    Talvorin::AnalyticsMetrics metrics;

    std::string Attr(std::string_view key) const {
        const auto* v = attributes.Find(key);
        // The marker keeps a missing attribute apart from an empty one, and makes a failed
        // comparison readable without a null check in each test.
        return v ? *v : std::string("<absent>");
    }
    bool HasAttr(std::string_view key) const { return attributes.Contains(key); }
    std::int64_t Metric(std::string_view key) const {
        const auto* v = metrics.Find(key);
        if (!v) {
            // Plays the same part as "<absent>", so no test should expect this number as a real
            // metric.
            return -999999;
        }
        // A metric can hold one of several types, and each is brought to one integer type so that
        // tests can compare plain numbers. A floating value would lose its fraction: 2.9 reads as
        // 2.
        return std::visit(
            [](const auto& x) -> std::int64_t {
                using T = std::decay_t<decltype(x)>;
                // Decided at compile time, so the cast in the other branch isn't compiled for the
                // enum wrapper.
                if constexpr (std::is_same_v<T, Talvorin::AnalyticsEnumValue>) {
                    return x.value;
                } else {
                    return static_cast<std::int64_t>(x);
                }
            },
            *v);
    }
};

// The result can be used as UTC ticks only while the clock's local offset is 0. A test that moves
// the offset has to convert first.
inline std::int64_t LocalTicks(int y, int mo, int d, int h, int mi, int s = 0) {
    return Runtime::DateTime(y, mo, d, h, mi, s).Ticks();
}

class DailiesTest : public ::testing::Test {
protected:
    // Local 2024-05-10 10:00 (the fake clock's local offset is 0 until a test moves it).
    static constexpr int kYear = 2024, kMonth = 5, kDay = 10;

    void SetUp() override { Start(LocalTicks(kYear, kMonth, kDay, 10, 0)); }
    void TearDown() override {
        // CoinDelta refers to the save manager, so it is unset while that object still exists. The
        // app goes last, as it was created first.
        Talvorin::AnalyticsSystem::CoinDelta().Unset(*appSave);
        appSave.reset();
        app.reset();
    }

    void Start(std::int64_t utcTicks) {
        Testing::HeadlessApp::Options options;
        options.startUtcTicks = utcTicks;
        // Created before everything else, so the save manager below is constructed with the clock
        // already at the chosen time.
        app = std::make_unique<Testing::HeadlessApp>(options);
        // Borrowed means the services don't own these objects. They are members of the fixture and
        // so outlive each call a test makes.
        Talvorin::SaveServices::SaveData().SetBorrowed(uploads);
        Talvorin::SaveServices::NotificationManager().SetBorrowed(notifications);
        Talvorin::SaveServices::Overlay().SetBorrowed(overlay);
        Talvorin::AnalyticsSystem::Configure(
            toggles, std::make_unique<Testing::RecordingAnalytics<Event>>(events, [](Talvorin::IAnalytic& a) {
                return std::optional(Event{a.EventName(), a.Attributes(), a.Metrics()});
            }));
        // Set before the tuning is passed to the save manager, so that its constructor already
        // sees the limit of 5.
        tuning.keysMax = 5;
        appSave = std::make_unique<Talvorin::AppSaveFileManager>(tuning);
        Talvorin::AnalyticsSystem::CoinDelta().SetBorrowed(*appSave);
        // The same seed for each test makes its draws repeat from run to run, whatever ran before
        // it.
        Talvorin::DailiesRandom::Instance().Seed(1234);
    }

    // Sets an absolute UTC time and steps no frames.
    void SetClock(std::int64_t ticks) { app->Clock().SetUtcNowTicks(ticks); }

    // Returns copies in the order they were sent. Events sent later don't appear in an earlier
    // result, so call it again after each action.
    std::vector<Event> Named(std::string_view name) const {
        std::vector<Event> out;
        for (const auto& e : events) {
            if (e.name == name) {
                out.push_back(e);
            }
        }
        return out;
    }

    std::unique_ptr<Testing::HeadlessApp> app;
    Testing::RecordingUploads uploads;
    SaveTesting::RecordingNotifications notifications;
    SaveTesting::RecordingOverlay overlay;
    Testing::AllOnToggles toggles;
    std::vector<Event> events;
    Talvorin::AppTuningData tuning;
    std::unique_ptr<Talvorin::AppSaveFileManager> appSave;
    Talvorin::SessionSaveFileManager sessionSave;
};

inline Talvorin::CharacterText Line(const std::string& text) {
    Talvorin::CharacterText line;
    line.text0 = text;
    return line;
}

// Numbers the texts from 0: Pool("a", 3) holds a0, a1 and a2.
inline Talvorin::TarotTextPool Pool(const std::string& prefix, int size) {
    Talvorin::TarotTextPool pool;
    for (int i = 0; i < size; ++i) {
        pool.pool.push_back(Line(prefix + std::to_string(i)));
    }
    return pool;
}

// Kesh (Love), Vilme (Success), Corvan (Happiness); only Kesh hosts days 1 to 6 unless
// `allHost`, every host may take day 7.
inline Talvorin::TarotDataManager SampleTarot(bool allHost = false) {
    using namespace Talvorin;
    TarotDataManager content;
    const std::pair<TarotCharacters, ReadingType> hosts[] = {{TarotCharacters::Kesh, ReadingType::Love},
                                                             {TarotCharacters::Vilme, ReadingType::Success},
                                                             {TarotCharacters::Corvan, ReadingType::Happiness}};
    for (const auto& [who, specialty] : hosts) {
        TarotCharacterData c;
        c.character = who;
        c.locName = "tarot." + Runtime::EnumToString(who);
        c.specialtyType = specialty;
        // The comparison and the flag are joined before the conditional applies, so Kesh gets 1
        // either way and the others only with allHost.
        c.checkInWeight = who == TarotCharacters::Kesh || allHost ? 1 : 0;
        c.freeRewardDropWeight = 1;
        c.checkInDays1_6Pool = Pool(c.locName + ".checkin", 3);
        c.checkInDay7_Pool = Pool(c.locName + ".day7", 2);
        c.readingWelcomePool = Pool(c.locName + ".welcome", 3);
        c.checkInMissedDayText = Line(c.locName + ".missed");
        c.checkInDay7OutroText = Line(c.locName + ".outro");
        content.characters.push_back(c);
    }
    // Slot 0 is day 1, so these six entries cover days 1 to 6. Day 7 has its own list with one
    // entry per host.
    auto& days = content.tuning.dayRewards;
    days[0] = {RewardType::Coin, ReadingType::None, TarotCharacters::None, 10, "coins10"};
    days[1] = {RewardType::Key, ReadingType::None, TarotCharacters::None, 3, "keys3"};
    days[2] = {RewardType::Trinket, ReadingType::None, TarotCharacters::None, 1, "rose"};
    days[3] = {RewardType::Reading, ReadingType::ThreeCard, TarotCharacters::None, 1, "reading"};
    days[4] = {RewardType::Coin, ReadingType::None, TarotCharacters::None, 20, "coins20"};
    days[5] = {RewardType::Coin, ReadingType::None, TarotCharacters::None, 30, "coins30"};
    // Removes whatever the list starts with, so that exactly the three hosts remain.
    content.tuning.day7Reward.clear();
    for (const auto& [who, specialty] : hosts) {
        TarotDay7Reward r;
        r.character = who;
        r.threeCardWeight = 1;
        r.specialtyWeight = 1;
        r.otherRewards.push_back({RewardType::Coin, ReadingType::None, TarotCharacters::None, 50, "coins50"});
        content.tuning.day7Reward.push_back(r);
    }
    // The texts are indexed by the enum's value. Only these two are filled.
    content.tuning.ftueText[static_cast<int>(FTUE_Lines::CheckIn_Kesh_0)] = Line("ftue.checkin0");
    content.tuning.ftueText[static_cast<int>(FTUE_Lines::CheckIn_Kesh_1)] = Line("ftue.checkin1");
    // A copy and not a link, so it has to come after the last change to tuning, or new players
    // would miss that change.
    content.new_player_tuning = content.tuning;
    return content;
}

} // namespace DailiesTesting
