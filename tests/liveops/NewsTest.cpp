/*
 * Tests the way of a news record from its JSON body to a dialog: the converter turns the record
 * into an item, the requirements decide whether it is due, and the popup service shows it, records
 * events and stores when its category was last seen. Two clocks are in play. The fixture's
 * FixedClock gives the server time for dates, while cooldowns follow the app's wall time, which
 * tests move by hand. A fake provider supplies the items, a lambda stands in for the dialog, and
 * seen times are read back from PlayerPrefs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/analytics/AnalyticsSystem.h"
#include "core/seams/IServerClock.h"
#include "core/seams/ServerTimeSource.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/news/CooldownTimer.h"
#include "liveops/news/HasAlreadySeenNews.h"
#include "liveops/news/NewsHasReachedOrPassedPublicationDate.h"
#include "liveops/news/PlayFabNewsConverter.h"
#include "liveops/news/PlayFabNewsPopupService.h"
#include "liveops/news/PlayerPrefsNewsPopupViewHistory.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/RecordingAnalytics.h"

using namespace Talvorin;
using Runtime::DateTime;

namespace {

struct Event {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    // Gives the first match, or a marker text, so that a missing attribute is not mistaken for an
    // empty one.
    std::string Attr(const std::string& key) const {
        for (const auto& [k, v] : attributes)
            if (k == key)
                return v;
        return "<absent>";
    }
};

struct FixedClock final : IServerClock {
    DateTime now;
    DateTime GetCurrentServerTime() override { return now; }
};

// The text must be a readable date, since the result is dereferenced unchecked.
DateTime Utc(const char* text) { return *DateTime::Parse(text, Runtime::DateTimeStyles::RoundtripKind); }

PlayFab::ClientModels::TitleNewsItem Record(const char* title, const char* stamp, const nlohmann::json& body) {
    PlayFab::ClientModels::TitleNewsItem record;
    record.Title = title;
    record.Timestamp = Utc(stamp);
    // The body travels as JSON text inside the record, and the converter has to parse it again.
    record.Body = body.dump();
    return record;
}

class FakeProvider final : public IMireloNewsProvider {
public:
    std::vector<MireloNewsItem> items;
    // Tells a pass that really ran from one the cooldown held back, which asks for no news.
    int calls = 0;
    Engine::Task<std::vector<MireloNewsItem>> Get() override {
        ++calls;
        co_return items;
    }
};

class NewsTest : public ::testing::Test {
protected:
    NewsTest() {
        ServerTimeSource::Clock().SetBorrowed(clock);
        clock.now = Utc("2024-03-01T17:00:00Z");
        AnalyticsSystem::Configure(
            toggles,
            std::make_unique<Testing::RecordingAnalytics<Event>>(events, [](IAnalytic& a) -> std::optional<Event> {
                // Only names that begin with "server_notif", and "goto_store", are kept; other
                // events would upset the exact counts in the tests.
                if (a.EventName().rfind("server_notif", 0) != 0 && a.EventName() != "goto_store")
                    return std::nullopt;
                Event e{a.EventName(), {}};
                for (const auto& [k, v] : a.Attributes())
                    e.attributes.emplace_back(k, v);
                return e;
            }));
    }

    // A failed conversion is reported but gives a default item, so the test goes on instead of
    // dereferencing nothing.
    MireloNewsItem Convert(const PlayFab::ClientModels::TitleNewsItem& record) {
        auto item = PlayFabNewsConverter().Convert(record);
        EXPECT_TRUE(item);
        return item ? std::move(*item) : MireloNewsItem();
    }

    // The cooldown is 15 seconds, the story tab is taken as active, and each dialog notes its
    // title and answers with the green button.
    std::unique_ptr<PlayFabNewsPopupService> Service(std::shared_ptr<FakeProvider> provider) {
        PlayFabNewsPopupService::Parts parts;
        parts.provider = std::move(provider);
        parts.storyTabActive = [] { return true; };
        parts.showDialog = [this](const MireloNewsItem& item) -> Engine::Task<ModalButton> {
            shown.push_back(item.Title());
            co_return ModalButton::GreenButton0;
        };
        return std::make_unique<PlayFabNewsPopupService>(Runtime::TimeSpan::FromSeconds(15), std::move(parts));
    }

    void RunPass(PlayFabNewsPopupService& service) {
        auto pass = service.DisplayNewsPopupsToUser({});
        // A failed ASSERT here leaves only this helper, not the calling test.
        ASSERT_TRUE(app.RunUntil([&] { return pass.IsCompleted(); }, 60));
        pass.GetResult();
    }

    Testing::HeadlessApp app;
    Testing::AllOnToggles toggles;
    FixedClock clock;
    std::vector<Event> events;
    std::vector<std::string> shown;
};

TEST_F(NewsTest, BodyKeysDefaultsAndErrors) {
    // The values are all strings, numbers included. The frequency is given as "2" and must come
    // out as Daily, so the number of an option works as well as its name, and flags are a
    // comma-separated list.
    const auto full = Convert(Record("T", "2024-03-01T17:00:00Z",
                                     {{"msg", "Hello"},
                                      {"audience", "Start"},
                                      {"segment", "Whales"},
                                      {"category", "Promo1"},
                                      {"build", "-7"},
                                      {"character", "Kesh"},
                                      {"expire_date", "2024-03-02T10:00:00Z"},
                                      {"display_frequency", "2"},
                                      {"image_path", "news/a.png"},
                                      {"overrideID", "X"},
                                      {"flags", "UseAltCloseButton, FlagDope"},
                                      {"video_path", "news/v.mp4"}}));
    EXPECT_EQ(full.Message, "Hello");
    EXPECT_EQ(full.Audience, DisplayTitleNewsAudience::Start);
    EXPECT_EQ(full.Category, TitleNewsCategory::Promo1);
    EXPECT_EQ(full.Build, -7);
    EXPECT_EQ(full.Character, Characters::Kesh);
    EXPECT_EQ(full.ExpirationDate, Utc("2024-03-02T10:00:00Z"));
    EXPECT_EQ(full.Frequency, DisplayFrequency::Daily);
    EXPECT_TRUE(full.HasFlag(NewsItemFlags::UseAltCloseButton));
    EXPECT_TRUE(full.HasFlag(NewsItemFlags::FlagDope));
    EXPECT_EQ(full.Id(), "X");

    // An empty object still converts. The missing message is only logged, and the other fields
    // take their defaults, such as -1 for the build.
    const auto empty = Convert(Record("T", "2024-03-01T17:00:00Z", nlohmann::json::object()));
    EXPECT_TRUE(app.Logs().Contains("No message found"));
    EXPECT_EQ(empty.Category, TitleNewsCategory::Sale);
    EXPECT_STREQ(NewsCategoryExtensions::ToPlayerPrefsKey(empty.Category), "ServerNotifTimestamp");
    EXPECT_EQ(empty.Build, -1);
    EXPECT_FALSE(empty.HasExpirationDate());

    struct Bad {
        const char* key;
        const char* value;
        const char* error;
    };
    const Bad bad[] = {{"audience", "Everyone", "Error parsing title news audience"},
                       {"category", "Promo9", "Error parsing title news category"},
                       {"build", "12a", "Error parsing title news build"},
                       {"character", "Nobody", "Error parsing title news character"},
                       {"display_frequency", "Weekly", "Error parsing display frequency"},
                       {"flags", "Shiny", "Error parsing NewsItemFlags Flags. String to parse is:Shiny"}};
    // A bad value costs only a log line; the record still converts. The log is not cleared between
    // rounds, so each row needs an error text of its own.
    for (const auto& b : bad) {
        Convert(Record("T", "2024-03-01T17:00:00Z", {{"msg", "m"}, {b.key, b.value}}));
        EXPECT_TRUE(app.Logs().Contains(b.error)) << b.key;
    }
    // A fraction of a second, an offset other than Z and a space in place of the T each leave the
    // item without an expiry date, although other dates in these tests may carry fractions.
    for (const char* expiry : {"2024-03-01T17:00:00.5Z", "2024-03-01T17:00:00+01:00", "2024-03-01 17:00:00Z"})
        EXPECT_FALSE(Convert(Record("T", "2024-03-01T17:00:00Z", {{"expire_date", expiry}})).HasExpirationDate())
            << expiry;
}

TEST_F(NewsTest, IdIsTheHashOfTitleAndWholeSecondDates) {
    const auto item = Convert(Record("Spring Sale", "2024-03-01T17:00:00.250Z", {{"msg", "m"}}));
    EXPECT_EQ(item.Id(), "3891827612");
    // .250 and .900 fall in the same second and must give the same id, or an item would change its
    // identity with its fraction.
    EXPECT_EQ(Convert(Record("Spring Sale", "2024-03-01T17:00:00.900Z", {{"msg", "m"}})).Id(), item.Id());
    // An override of blanks is not empty, so it is used as it is, without trimming.
    EXPECT_EQ(Convert(Record("Spring Sale", "2024-03-01T17:00:00Z", {{"overrideID", "   "}})).Id(), "   ");

    auto provider = std::make_shared<FakeProvider>();
    provider->items.push_back(item);
    auto service = Service(provider);
    RunPass(*service);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "server_notif_shown");
    EXPECT_EQ(events[0].Attr("content_id"), "3891827612");
    // The timestamp is reported cut to the whole second, without its .250. attr2 below is the
    // smallest date, which is what an item without an expiry reports.
    EXPECT_EQ(events[0].Attr("attr1"), "2024-03-01 17:00:00.000");
    EXPECT_EQ(events[0].Attr("attr2"), "0001-01-01 00:00:00.000");
}

TEST_F(NewsTest, ButtonEntries) {
    // A button needs both text and action. button2 has no action and drops out, so button3 becomes
    // the first entry, index 0: the numbers in the keys do not fix positions.
    auto only3 = Convert(Record("T", "2024-03-01T17:00:00Z",
                                {{"button3_text", "Shop"}, {"button3_action", "GotoStore"}, {"button2_text", "x"}}));
    ASSERT_EQ(only3.NumActionButtons(), 1u);
    EXPECT_EQ(only3.ActionButtons[0]->Text(), "Shop");

    // GotoURL also needs its address; without one the button is left out, and the log names the
    // missing key once.
    auto noUrl = Convert(Record("T", "2024-03-01T17:00:00Z", {{"button0_text", "Go"}, {"button0_action", "GotoURL"}}));
    EXPECT_EQ(noUrl.NumActionButtons(), 0u);
    EXPECT_EQ(app.Logs().Count("Did you forget to add button0_action_url to the JSON?"), 1);

    nlohmann::json eleven = nlohmann::json::object();
    // Makes eleven entries, button0 to button10, to go past the last number that is read.
    for (int n = 0; n <= 10; ++n) {
        eleven["button" + std::to_string(n) + "_text"] = "b" + std::to_string(n);
        eleven["button" + std::to_string(n) + "_action"] = n == 4 ? "Teleport" : "GotoStore";
    }
    auto many = Convert(Record("T", "2024-03-01T17:00:00Z", eleven));
    EXPECT_EQ(many.NumActionButtons(), 9u); // 0..9 without the unknown action of 4
    EXPECT_TRUE(app.Logs().Contains("Assigned action 'Teleport' does not match an option"));
    // The popup has room for one button, but this is only a warning: all nine stay in the item.
    EXPECT_TRUE(app.Logs().Contains("Only 1 button supported on server popup"));
}

TEST_F(NewsTest, BodyThatIsNoObjectIsLeftOut) {
    // An array, broken JSON and a plain JSON string: the first and last parse well but have no
    // keys to read. Here the converter returns nothing instead of an item with defaults.
    for (const char* body : {"[1,2]", "not json", "\"text\""}) {
        auto record = Record("T", "2024-03-01T17:00:00Z", {});
        record.Body = body;
        EXPECT_FALSE(PlayFabNewsConverter().Convert(record)) << body;
    }
}

TEST_F(NewsTest, OneDialogPerCategoryAndTheCooldownKeepsPassesApart) {
    auto provider = std::make_shared<FakeProvider>();
    // Both items share a category and differ only in time, so showing the first must be enough to
    // hold back the second.
    for (const char* stamp : {"2024-03-01T16:00:00Z", "2024-03-01T15:00:00Z"})
        provider->items.push_back(
            Convert(Record("Promo", stamp, {{"msg", "m"}, {"category", "Promo1"}, {"display_frequency", "Once"}})));
    auto service = Service(provider);
    RunPass(*service);
    EXPECT_EQ(shown.size(), 1u);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "server_notif_click");
    EXPECT_EQ(events[1].Attr("button_id"), "ServerNotif_GreenButton0");
    EXPECT_EQ(events[1].Attr("notif_name"), "OK");
    // The stored time is the server clock's time of showing, 17:00, not the item's own 16:00.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerNotifTimestampPromo1"), "2024-03-01T17:00:00.0000000Z");
    EXPECT_TRUE(service->HasSeenThisSession());

    // 10 seconds are short of the 15, so this pass ends without asking the provider. The 6 more
    // below make 16, and the provider is asked a second time.
    app.AdvanceWallTime(Runtime::TimeSpan::FromSeconds(10));
    app.StepFrames(1);
    RunPass(*service);
    EXPECT_EQ(provider->calls, 1);
    app.AdvanceWallTime(Runtime::TimeSpan::FromSeconds(6));
    app.StepFrames(1);
    RunPass(*service);
    EXPECT_EQ(provider->calls, 2);
}

TEST_F(NewsTest, ExpiredItemShowsNothingButCountsItsCategorySeen) {
    auto provider = std::make_shared<FakeProvider>();
    // The expiry lies one second before the clock's 17:00:00.
    provider->items.push_back(Convert(
        Record("Old", "2024-03-01T12:00:00Z", {{"category", "Maintenance"}, {"expire_date", "2024-03-01T16:59:59Z"}})));
    provider->items.push_back(Convert(Record("Newer", "2024-03-01T11:00:00Z", {{"category", "Maintenance"}})));
    auto service = Service(provider);
    RunPass(*service);
    // The second item has no expiry, yet it is not shown either: the expired one ahead of it has
    // already marked the category as seen, and the stored time below is that of this pass.
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Engine::PlayerPrefs::GetString("ServerNotifTimestampMaintenance"), "2024-03-01T17:00:00.0000000Z");
}

TEST_F(NewsTest, SeenAndPublishedRequirements) {
    auto history = std::make_shared<PlayerPrefsNewsPopupViewHistory>([this] { return clock.now; });
    bool seenThisSession = false;
    // The lambda reads the flag by reference, so changing it later changes what the requirement
    // sees.
    HasAlreadySeenNews seen(history, [&] { return seenThisSession; });
    auto daily = Convert(Record("D", "2024-03-01T10:00:00Z", {{"display_frequency", "Daily"}}));
    clock.now = Utc("2024-03-01T23:59:00Z");
    history->RecordCategoryJustSeen(daily.Category);
    EXPECT_FALSE(seen.IsMet(daily));
    // Only 61 seconds after the last showing, but on the next calendar day: Daily goes by the
    // date, not by 24 hours.
    clock.now = Utc("2024-03-02T00:00:01Z");
    EXPECT_TRUE(seen.IsMet(daily));

    auto visit = Convert(Record("V", "2024-03-01T10:00:00Z", {{"display_frequency", "UponEachVisit"}}));
    // Both items have the default category, which was just recorded as seen. UponEachVisit takes
    // no notice of that and asks only whether something was seen in this session.
    EXPECT_TRUE(seen.IsMet(visit));
    seenThisSession = true;
    EXPECT_FALSE(seen.IsMet(visit));

    NewsHasReachedOrPassedPublicationDate published;
    auto future = Convert(Record("F", "2024-03-02T00:00:02Z", nlohmann::json::object()));
    // The clock stands at 00:00:01, one second early. At the exact second of publication the item
    // counts as published.
    EXPECT_FALSE(published.IsMet(future));
    clock.now = Utc("2024-03-02T00:00:02Z");
    EXPECT_TRUE(published.IsMet(future));

    // The key for ClientBook ends in "Client", not in the category's name. A stored text that is
    // no date reads as the smallest date, as if the category had never been seen, and is logged.
    Engine::PlayerPrefs::SetString("ServerNotifTimestampClient", "yesterday-ish");
    EXPECT_EQ(history->GetLastTimeCategorySeen(TitleNewsCategory::ClientBook), DateTime::MinValue);
    EXPECT_TRUE(app.Logs().Contains("Unabled to parse last server popup time ClientBook"));
}

TEST_F(NewsTest, CooldownTimer) {
    CooldownTimer timer(Runtime::TimeSpan::FromSeconds(15));
    EXPECT_FALSE(timer.IsOnCooldown());
    timer.Start();
    EXPECT_TRUE(timer.IsOnCooldown());
    app.AdvanceWallTime(Runtime::TimeSpan::FromSeconds(14));
    app.StepFrames(1);
    // With 14 seconds gone, a restart would leave the timer running for 15 more, and the check
    // after the next second would fail.
    timer.Start(); // still counting from the first start
    EXPECT_TRUE(timer.IsOnCooldown());
    app.AdvanceWallTime(Runtime::TimeSpan::FromSeconds(1));
    app.StepFrames(1);
    // 14 and 1 make exactly 15, so the cooldown is over at its full length, not just after it.
    EXPECT_FALSE(timer.IsOnCooldown());
    timer.Reset();
    EXPECT_FALSE(timer.IsOnCooldown());
}

} // namespace
