// Timed events from title data against the server clock: both ends of the window count, a
// segment limits who sees it, start and end are heard once each, and the remaining time's text.
#include "account/SpecialEvents.h"
#include "account/PlayFabManager.h"
#include "account/ServerTimer.h"
#include "account/TitleData.h"
#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using Talvorin::SpecialEvents;
using Talvorin::SpecialEventTypes;

// Runs SpecialEvents on a clock that is set by hand. The title data and the clock are static,
// while the object asked is new for each test.
class SpecialEventsTest : public ::testing::Test {
protected:
    Testing::HeadlessApp app;
    SpecialEvents events;
    int starts = 0;
    int ends = 0;

    void SetUp() override {
        // At() writes through ServerTimer::Instance(), so the timer object has to exist before a
        // test sets a time.
        Engine::GameObject::Create(Talvorin::ServerTimer::kObjectName);
        SpecialEvents::onEventStart().Subscribe([this] { ++starts; });
        SpecialEvents::onEventEnd().Subscribe([this] { ++ends; });
    }

    // Title data values are strings, so the event list is dumped to JSON text inside the outer
    // map.
    static void TitleEvents(const std::vector<nlohmann::json>& list) {
        Talvorin::TitleData::Init({{"special_events", nlohmann::json{{"spEvents", list}}.dump()}});
    }
    static nlohmann::json Event(const char* start, const char* end, const char* segment = "None") {
        return {{"type", "InfiniteKeys"}, {"eventStartDate", start}, {"eventEndDate", end}, {"segment", segment}};
    }
    static void At(const char* time) {
        Talvorin::ServerTimer::Instance()->serverDateTime =
            *Runtime::DateTime::Parse(time, Runtime::DateTimeStyles::RoundtripKind);
    }
    // Asking is also what notices a transition: no frames are stepped in these tests, so the start
    // and end counters move during this call.
    bool Active() { return events.IsEventActive(SpecialEventTypes::InfiniteKeys); }
};

TEST_F(SpecialEventsTest, BothEndsCountAndEachTransitionIsHeardOnce) {
    // The second window covers the whole test. If it counted, the answer one second before the
    // first window opens would be true.
    TitleEvents({Event("2026-06-01T00:00:00Z", "2026-06-03T00:00:00Z"),
                 Event("2020-01-01T00:00:00Z", "2030-01-01T00:00:00Z")}); // only the first counts
    EXPECT_FALSE(Active());                                               // the clock has no time yet
    At("2026-05-31T23:59:59Z");
    EXPECT_FALSE(Active());
    At("2026-06-01T00:00:00Z");
    EXPECT_TRUE(Active());
    EXPECT_TRUE(Active());
    EXPECT_EQ(starts, 1);
    At("2026-06-03T00:00:00Z");
    EXPECT_TRUE(Active());
    EXPECT_EQ(ends, 0);
    // The end moment itself was still active; one second later the event is over and its end is
    // heard.
    At("2026-06-03T00:00:01Z");
    EXPECT_FALSE(Active());
    EXPECT_FALSE(Active());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(starts, 1);
}

TEST_F(SpecialEventsTest, ASegmentLimitsWhoSeesIt) {
    At("2026-06-02T00:00:00Z");
    for (const char* everybody : {"None", ""}) {
        TitleEvents({Event("2026-06-01T00:00:00Z", "2026-06-03T00:00:00Z", everybody)});
        EXPECT_TRUE(Active()) << everybody;
    }
    TitleEvents({Event("2026-06-01T00:00:00Z", "2026-06-03T00:00:00Z", "Payers")});
    Talvorin::PlayFabManager::PlayerSegments.reset();
    EXPECT_FALSE(Active()); // unknown segments: not a member
    PlayFab::ClientModels::GetSegmentResult other;
    // "NonPayers" contains "Payers", so this row fails if segment names are matched by part
    // instead of as a whole.
    other.Name = "NonPayers";
    Talvorin::PlayFabManager::PlayerSegments = std::vector{other};
    EXPECT_FALSE(Active());
    PlayFab::ClientModels::GetSegmentResult payers;
    payers.Name = "Payers";
    // The title data is not loaded again, so membership must be looked up at the time of asking.
    Talvorin::PlayFabManager::PlayerSegments->push_back(payers);
    EXPECT_TRUE(Active());
}

// A record that does not read keeps the last events; a date that does not parse is never active.
TEST_F(SpecialEventsTest, BadRecordsAndDates) {
    At("2026-06-02T00:00:00Z");
    TitleEvents({Event("2026-06-01T00:00:00Z", "2026-06-03T00:00:00Z")});
    EXPECT_TRUE(Active());
    Talvorin::TitleData::Init({{"special_events", R"({"spEvents": 7})"}});
    EXPECT_TRUE(Active());
    // This record reads well and replaces the list; only its date fails. The event goes from
    // active to inactive, which counts as one end.
    TitleEvents({Event("June first", "2026-06-03T00:00:00Z")});
    EXPECT_FALSE(Active());
    EXPECT_EQ(ends, 1);
}

TEST(SpecialEventsText, RemainingTime) {
    using Runtime::TimeSpan;
    // A TimeSpan tick is 100 ns, so a second has 10,000,000. 51 hours are 2 days and 3 hours and
    // show as "2 Days"; below one day the text changes to hh:mm:ss.
    const auto hours = [](double h) { return TimeSpan(static_cast<std::int64_t>(h * 3600) * 10'000'000); };
    EXPECT_EQ(SpecialEvents::FormatRemaining(hours(51)), "2 Days");
    EXPECT_EQ(SpecialEvents::FormatRemaining(hours(29)), "1 Day");
    EXPECT_EQ(SpecialEvents::FormatRemaining(TimeSpan((5 * 3600 + 3 * 60 + 9) * 10'000'000LL)), "05:03:09");
}

} // namespace
