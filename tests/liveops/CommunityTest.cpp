/*
 * Follows a community record from JSON to a pressed button. CommunityData::Parse builds the
 * record, GetItems picks the items of the wanted kinds that are current by the server clock, and
 * CommunityButton::OnClicked reports the press and opens the address, after a popup if the item
 * has one. The fixture pins the clock and reduces analytics to a list of events, which the tests
 * compare in order. Validation messages and the record that arrives with the title data are
 * checked as well.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/TitleData.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/seams/IServerClock.h"
#include "core/seams/ServerTimeSource.h"
#include "liveops/community/CommunityButton.h"
#include "liveops/community/CommunityData.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"

using namespace Talvorin;

namespace {

// Stands at 17:00:00Z on 1 March 2024, the exact second at which S1 ends and S2 starts, so both
// ends of the date range are tested at their limit.
struct FixedClock final : IServerClock {
    Runtime::DateTime now = *Runtime::DateTime::Parse("2024-03-01T17:00:00Z", Runtime::DateTimeStyles::RoundtripKind);
    Runtime::DateTime GetCurrentServerTime() override { return now; }
};

struct Event {
    std::string name;
    std::string a, b; // reason or attr2, content id
};

// The streams have a current item and need no fallback. The only game, G1, ended in February, so
// the fallback list steps in for games. GF is used although its own end date is in 2020, and GF2
// after it is left out.
const char* kRecord = R"({
  "comItems": [
    {"type": 1, "title": "S1", "uri": "https://a.example/s1", "end_date": "2024-03-01T17:00:00Z"},
    {"type": 1, "title": "S2", "uri": "https://a.example/s2", "start_date": "2024-03-01T17:00:00Z", "message": "Watch"},
    {"type": 2, "title": "G1", "uri": "https://a.example/g1", "end_date": "2024-02-01T00:00:00Z"}
  ],
  "fallbackItems": [
    {"type": 2, "title": "GF", "uri": "https://a.example/gf", "end_date": "2020-01-01T00:00:00Z",
     "popup_message": "purple", "popup_use_template_message": true, "popup_button_text": "Play"},
    {"type": 2, "title": "GF2", "uri": "https://a.example/gf2"}
  ],
  "templateMessages": [{"id": "purple", "message": "Come play"}]
})";

class CommunityTest : public ::testing::Test {
protected:
    CommunityTest() {
        // The clock is borrowed, so the fixture keeps ownership of it. It must be set before items
        // are asked for, since their dates are compared with it.
        ServerTimeSource::Clock().SetBorrowed(clock);
        AnalyticsSystem::Configure(toggles, std::make_unique<Testing::RecordingAnalytics<Event>>(
                                                events, [](IAnalytic& a) -> std::optional<Event> {
                                                    const auto attrs = a.Attributes();
                                                    auto get = [&](const char* k) {
                                                        const auto* v = attrs.Find(k);
                                                        // A missing attribute becomes an empty string, so it
                                                        // shows up as a failed comparison in the test.
                                                        return v ? *v : std::string();
                                                    };
                                                    // The two events keep their telling detail under
                                                    // different attributes, "reason" here and "attr2"
                                                    // below; both end up in Event::a.
                                                    if (a.EventName() == "community_event")
                                                        return Event{a.EventName(), get("reason"), get("content_id")};
                                                    if (a.EventName() == "server_notif_link_click")
                                                        return Event{a.EventName(), get("attr2"), get("content_id")};
                                                    // Other events are left out, so the counts in the
                                                    // tests cover these two names alone.
                                                    return std::nullopt;
                                                }));
    }

    Testing::HeadlessApp app;
    Testing::AllOnToggles toggles;
    FixedClock clock;
    std::vector<Event> events;
};

TEST_F(CommunityTest, LiveItemsByKindWithTheFallbackRule) {
    const auto data = CommunityData::Parse(kRecord);
    ASSERT_TRUE(data);
    const auto items = data->GetItems({CommunityContentType::Stream, CommunityContentType::Games});
    // S1 is out because an end date equal to now has already passed, and S2 is in because a start
    // date equal to now has been reached. G1 has expired and GF replaces it, which makes two.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Title, "S2");
    EXPECT_EQ(items[1]->Title, "GF");
    ASSERT_TRUE(items[1]->HasPopup());
    // With popup_use_template_message set, "purple" is a key into templateMessages and not the
    // text itself.
    EXPECT_EQ(items[1]->Popup->Body, "Come play");
    // Neither list holds a type 3 item, so the fallback rule has nothing to offer either.
    EXPECT_TRUE(data->GetItems({CommunityContentType::LiveStream}).empty());
    EXPECT_TRUE(NullCommunityData().GetItems({CommunityContentType::Stream}).empty());
}

TEST_F(CommunityTest, PressingItemsRecordsAndOpens) {
    const auto data = CommunityData::Parse(kRecord);
    const auto items = data->GetItems({CommunityContentType::Stream, CommunityContentType::Games});
    // S2 has no popup, so the task is finished when the call returns and no frames are needed.
    auto press = CommunityButton::OnClicked(items[0], CommunityButton::Kind::Stream);
    ASSERT_TRUE(press.IsCompleted());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "community_event");
    EXPECT_EQ(events[0].a, "Click");
    EXPECT_EQ(events[1].name, "server_notif_link_click");
    EXPECT_EQ(events[1].a, "com_stream_direct");
    EXPECT_TRUE(app.Logs().Contains("OpenURL: https://a.example/s2"));

    // Each press is counted from an empty list.
    events.clear();
    // Passed in place of the real popup, this answers at once with the purple button, which goes
    // on to the link.
    auto popup = [](std::shared_ptr<ICommunityItem>, CommunityButton::Kind) -> Engine::Task<ModalButton> {
        co_return ModalButton::PurpleButton0;
    };
    auto game = CommunityButton::OnClicked(items[1], CommunityButton::Kind::Games, popup);
    ASSERT_TRUE(app.RunUntil([&] { return game.IsCompleted(); }, 10));
    // The popup adds a step: Click, then PopupOpened, then the link event, whose source now ends
    // in "_popup" where the direct press had "_direct".
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].a, "Click");
    EXPECT_EQ(events[1].a, "PopupOpened");
    EXPECT_EQ(events[2].a, "com_games_popup");
    EXPECT_EQ(events[2].b, "CommunityGames");
    EXPECT_TRUE(app.Logs().Contains("OpenURL: https://a.example/gf"));

    events.clear();
    // Answers as if the popup had been closed, so the press must stop before the link.
    auto closed = [](std::shared_ptr<ICommunityItem>, CommunityButton::Kind) -> Engine::Task<ModalButton> {
        co_return ModalButton::AltCloseButton0;
    };
    // The same games item is pressed as a Stream: the kind comes from the caller, not from the
    // item.
    auto stream = CommunityButton::OnClicked(items[1], CommunityButton::Kind::Stream, closed);
    ASSERT_TRUE(app.RunUntil([&] { return stream.IsCompleted(); }, 10));
    // Click and PopupOpened remain; the third event, the link click, is absent.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CommunityTest, AddressesThatAreNotWebPagesAreNotOpened) {
    for (const char* uri : {"file:///etc/passwd", "javascript:alert(1)", "a.example/relative", ""}) {
        auto item = std::make_shared<MutableCommunityItem>();
        item->Uri = uri;
        auto press = CommunityButton::OnClicked(item, CommunityButton::Kind::Games);
        // For the empty address this looks for "OpenURL: " alone, which any opening would match.
        // As the log builds up over the loop, that last round covers the earlier addresses too.
        EXPECT_FALSE(app.Logs().Contains(std::string("OpenURL: ") + uri)) << uri;
    }
}

TEST(CommunityRecordTest, BadgesPopupsAndValidation) {
    Testing::HeadlessApp app;
    // Neither item has dates, so both are listed without a pinned clock.
    const auto data = CommunityData::Parse(R"({
      "comItems": [
        {"type": 1, "title": "A", "reward": 0, "useWinCoinBadge": true, "popup_message": "   ", "popup_title": "T"},
        {"type": 1, "title": "B", "reward": 2, "useWinCoinBadge": true}
      ]})");
    ASSERT_TRUE(data);
    const auto items = data->GetItems({CommunityContentType::Stream});
    // The coin flag counts for A, whose reward is 0. B sets the same flag, but its reward of 2
    // wins and gives Key.
    EXPECT_EQ(items[0]->Reward, RewardType::Coin);
    // A message made only of blanks counts as no popup, even though a title is given.
    EXPECT_FALSE(items[0]->HasPopup());
    EXPECT_EQ(items[1]->Reward, RewardType::Key);

    struct Case {
        const char* item;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"type":1,"title":"t","uri":"https://a.example/x"})", ""},
        {R"({"type":1,"title":"t","uri":"https://a.example/x","start_date":"soon"})", "Invalid start date format"},
        {R"({"type":1,"title":"t","uri":"https://a.example/x","end_date":"later"})", "Invalid end date format"},
        {R"({"type":0,"title":"t","uri":"https://a.example/x"})", "Invalid community item type"},
        {R"({"type":1,"title":"  ","uri":"https://a.example/x"})", "Missing title(event ID)"},
        {R"({"type":1,"title":"t","message":" hi","uri":"https://a.example/x"})",
         "String contains extra space at beginning or end (Message String)"},
        {R"({"type":1,"title":"t","message":"caf\u00e9","uri":"https://a.example/x"})",
         "String contains non-ASCII characters (Message String)"},
        {R"({"type":1,"title":"t","image_path":"a b.png","uri":"https://a.example/x"})",
         "string contains one or more spaces (Image Path)"},
        {R"({"type":1,"title":"t","uri":"not a url"})", "URL(not a url) malformed"},
        {R"({"type":1,"title":"t","uri":"https://a.example/x","popup_message":"nope","popup_use_template_message":true})",
         "Template text for key nope not found"},
    };
    for (const auto& c : cases) {
        const auto record = CommunityData::Parse(std::string(R"({"comItems":[)") + c.item + "]}");
        // Parsing accepts these items, faulty dates and types included; it is Validate that
        // reports the fault.
        ASSERT_TRUE(record) << c.item;
        // No fault comes back as an empty optional, which value_or turns into the "" of the valid
        // case.
        EXPECT_EQ(CommunityData::Validate(record->CommunityItemDTOs[0], *record).value_or(""), c.fault) << c.item;
    }
    // Parse does refuse a wrong overall shape: the root must be an object and comItems a list.
    EXPECT_FALSE(CommunityData::Parse("[]"));
    EXPECT_FALSE(CommunityData::Parse(R"({"comItems": 3})"));
}

} // namespace

namespace {

// The record is not set by hand here. Before Init the current record yields no items; afterwards
// it is the one stored under COMMUNITY_INFO_KEY, with S1 already expired.
TEST_F(CommunityTest, TheLoginsTitleDataIsTheCurrentRecord) {
    EXPECT_TRUE(CommunityInfo::Current()->GetItems({CommunityContentType::Stream}).empty());
    TitleData::Init({{TitleData::COMMUNITY_INFO_KEY, kRecord}});
    const auto items = CommunityInfo::Current()->GetItems({CommunityContentType::Stream});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Title, "S2");
}

} // namespace
