/*
 * Covers the merchandise promo and the cross promotion: which promo is live at the server's time,
 * whether the button shows its marker, and which events and web addresses a press leads to. The
 * fixture puts in a fixed clock and an analytics recorder, and the dialogs are replaced by lambdas
 * that answer at once with a chosen button. Results are then read from the recorded events and
 * from the app log, where an opened address appears as a line.
 */
#include <gtest/gtest.h>

#include "core/analytics/AnalyticsSystem.h"
#include "core/seams/IServerClock.h"
#include "core/seams/ServerTimeSource.h"
#include "liveops/promo/CrossPromoModalFactory.h"
#include "liveops/promo/MerchData.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"

using namespace Talvorin;

namespace {

// Holds the very instant at which one promo of kRecord ends and the next begins, so the tests sit
// exactly on that edge.
struct FixedClock final : IServerClock {
    Runtime::DateTime now = *Runtime::DateTime::Parse("2024-03-01T17:00:00Z", Runtime::DateTimeStyles::RoundtripKind);
    Runtime::DateTime GetCurrentServerTime() override { return now; }
};

// At the clock's time "Ended" is already over and "Starts" is already live: the end is exclusive
// and the start inclusive. The third promo sits behind a live one to show that the first match
// wins.
const char* kRecord = R"({
  "merchItems": [
    {"title": "Ended", "uri": "https://a.example/1", "end_date": "2024-03-01T17:00:00Z", "use_alert": true},
    {"title": "Starts", "uri": "https://a.example/2", "start_date": "2024-03-01T17:00:00Z", "use_alert": false},
    {"title": "Also live", "uri": "https://a.example/3"}
  ],
  "fallbackItem": {"title": "Store", "uri": "https://a.example/store", "end_date": "2020-01-01T00:00:00Z"}
})";

class MerchPromoTest : public ::testing::Test {
protected:
    MerchPromoTest() {
        ServerTimeSource::Clock().SetBorrowed(clock);
        // Each event is kept as its name, with ":" and attr2 added when that attribute is present.
        AnalyticsSystem::Configure(toggles, std::make_unique<Testing::RecordingAnalytics<std::string>>(
                                                events, [](IAnalytic& a) -> std::optional<std::string> {
                                                    const auto attributes = a.Attributes();
                                                    const auto* attr2 = attributes.Find("attr2");
                                                    return a.EventName() + (attr2 ? ":" + *attr2 : "");
                                                }));
    }
    Testing::HeadlessApp app;
    Testing::AllOnToggles toggles;
    FixedClock clock;
    std::vector<std::string> events;
};

TEST_F(MerchPromoTest, FirstLivePromoThenTheFallback) {
    auto data = MerchData::Parse(kRecord);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetItem()->title, "Starts");
    // Leaves only the ended promo, so the fallback is returned, and that although its own end date
    // is years past.
    data->merchItems.erase(data->merchItems.begin() + 1, data->merchItems.end());
    EXPECT_EQ(data->GetItem()->title, "Store");
    // Comes from entries that have no start_date at all; a missing date is logged but does not
    // make the record unreadable.
    EXPECT_TRUE(app.Logs().Contains("Cannot parse start date string: "));
    EXPECT_FALSE(MerchData::Parse("[]"));
}

TEST_F(MerchPromoTest, MarkerAndPressFollowTheLivePromo) {
    EXPECT_FALSE(MerchPromoButton::ShowsAlert()); // no record: no marker
    bool shown = false;
    auto none = MerchPromoButton::OnPressed([&](const MerchItem&) -> Engine::Task<ModalButton> {
        shown = true;
        co_return ModalButton::PurpleButton0;
    });
    // Without a record the press is finished at once, with no frame needed and no dialog opened.
    EXPECT_TRUE(none.IsCompleted());
    EXPECT_FALSE(shown);

    MerchData::SetCurrent(std::make_shared<MerchData>(*MerchData::Parse(kRecord)));
    EXPECT_FALSE(MerchPromoButton::ShowsAlert()); // the alerting promo has ended
    // Drops whatever was recorded so far, because the full list is compared after the press.
    events.clear();
    auto press = MerchPromoButton::OnPressed([&](const MerchItem& item) -> Engine::Task<ModalButton> {
        EXPECT_EQ(item.title, "Starts");
        co_return ModalButton::PurpleButton0;
    });
    ASSERT_TRUE(app.RunUntil([&] { return press.IsCompleted(); }, 10));
    // Neither visit event carries an attr2, so they appear as bare names, while the link click
    // names its source after the colon.
    EXPECT_EQ(events, (std::vector<std::string>{"visited", "visited", "server_notif_link_click:merch_popup"}));
    EXPECT_TRUE(app.Logs().Contains("OpenURL: https://a.example/2"));
}

} // namespace

namespace {

TEST_F(MerchPromoTest, CrossPromotionRecordsAndOpensOnlyOnTheGreenButton) {
    CrossPromoModalLocalizationKeys keys;
    keys.ExternalUrl = "https://a.example/app"; // not in a sheet: the key itself is the text
    keys.AnalyticsAppTitle = "OtherApp";
    // The close button goes first. The log is not cleared between the rounds, so the single
    // OpenURL line at the end also proves that closing opened nothing.
    for (const ModalButton answer : {ModalButton::AltCloseButton0, ModalButton::GreenButton0}) {
        events.clear();
        auto shown = CrossPromoModalFactory(keys).Create(
            nullptr,
            [answer](std::shared_ptr<Engine::Sprite>,
                     const CrossPromoModalLocalizationKeys&) -> Engine::Task<ModalButton> { co_return answer; });
        ASSERT_TRUE(app.RunUntil([&] { return shown.IsCompleted(); }, 10));
        EXPECT_EQ(events.size(), answer == ModalButton::GreenButton0 ? 1u : 0u);
    }
    // The events were cleared at the start of the green round, so this is what that round alone
    // recorded.
    EXPECT_EQ(events, std::vector<std::string>{"cross_promotion_event"});
    EXPECT_EQ(app.Logs().Count("OpenURL: https://a.example/app"), 1);
}

} // namespace
