// The other app's prologue progress carried over: what each record moves, and what it never does
// (lower this game's progress, overwrite a chosen name, block the login).
#include "account/LoginHelper.h"
#include "account/PlayFabPublisherData.h"
#include "core/analytics/AnalyticsSystem.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"
#include "tests/account/AccountFixture.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/RecordingAnalytics.h"

#include <nlohmann/json.hpp>

namespace {

using AccountTesting::AccountTest;
using Talvorin::PlayFabPublisherData;
using Talvorin::PrologueState;
using Talvorin::RouteProgress;
using Talvorin::TransferProgressData;

// Holds the three integer metrics of one "prologue_event", so the tests can compare a sent event
// without keeping the analytic itself.
struct Migrated {
    std::int32_t value1, value2, count;
};

// Puts a story catalogue, both record stores and a recording analytics behind the static entry
// points the transfer code uses. A test then builds a record with Record(), applies it and reads
// the result from Prologue(), appRecords and events.
class PrologueTransferTest : public AccountTest {
protected:
    std::vector<Migrated> events;

    void SetUp() override {
        AccountTest::SetUp();
        // The lambdas look the pointers up at each call, so story code sees whichever records the
        // fixture holds at that moment.
        Talvorin::StoryManagers::Set([this] { return storyRecords.get(); }, [this] { return appRecords.get(); });
        Talvorin::AnalyticsSystem::Configure(Testing::AllOnToggles{},
                                             std::make_unique<Testing::RecordingAnalytics<Migrated>>(
                                                 events, [](Talvorin::IAnalytic& e) -> std::optional<Migrated> {
                                                     // Other events give nullopt and are not kept, so
                                                     // events.size() counts prologue events alone.
                                                     if (e.EventName() != "prologue_event")
                                                         return std::nullopt;
                                                     const auto m = e.Metrics();
                                                     // The event must carry these three metrics as int32:
                                                     // each Find result is dereferenced unchecked, and
                                                     // std::get throws on another type.
                                                     return Migrated{std::get<std::int32_t>(*m.Find("value1")),
                                                                     std::get<std::int32_t>(*m.Find("value2")),
                                                                     std::get<std::int32_t>(*m.Find("count"))};
                                                 }));
        // A prologue of five one-chapter books.
        Talvorin::MasterRouteData routes;
        // Seven routes exist but only route 0, the prologue, gets books. With five books of one
        // chapter, its last position is RouteProgress(4, 0).
        routes.routes.resize(7);
        routes.routes[0].books.resize(5);
        for (auto& book : routes.routes[0].books)
            book.chapters.resize(1);
        Talvorin::StoryCatalogue::Set(routes);
    }
    // The catalogue is static, so it is emptied here to keep this one from reaching later tests.
    void TearDown() override { Talvorin::StoryCatalogue::Set({}); }

    // Builds a record by way of JSON text and the reader for user data results, so a test also
    // covers the parsing of the fields it names.
    static TransferProgressData Record(const nlohmann::json& json) {
        TransferProgressData record;
        nlohmann::json full = {{"version", 1}, {"character", "Prologue"}, {"isPrologueChapter", true}};
        // Keys given by the test win over the three defaults, and keys given by neither stay
        // absent from the record.
        full.update(json);
        PlayFab::ClientModels::GetUserDataResult result;
        result.Data["MireloPrologueTransfer"].Value = full.dump();
        // The result is dereferenced at once, so this helper suits only JSON that the reader
        // accepts.
        return *PlayFabPublisherData::GetMireloTransferDataFromResult(result);
    }

    Talvorin::SaveFileData& Prologue() { return *storyRecords->GetSaveData(0); }
};

TEST_F(PrologueTransferTest, ReadingThereMarksTheBooksDoneHere) {
    // Being at "prologue3" means that the two books before it are done: the highest index becomes
    // 1 and the current position moves to index 2.
    PlayFabPublisherData::UpdateGameFromTransferData(Record({{"chapter", "prologue3"}}));
    EXPECT_EQ(Prologue().GetHighestProgress(), RouteProgress(1, 0));
    EXPECT_EQ(Prologue().GetCurrentProgress(), RouteProgress(2, 0));
    EXPECT_EQ(appRecords->SaveData().mIllustrations.size(), 1u); // Tharro's, at book 1
    EXPECT_EQ(appRecords->PrologueState(), PrologueState::ContinuePlay);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].value1, 1);
    EXPECT_EQ(events[0].value2, -1);
}

TEST_F(PrologueTransferTest, AFinishedRecordCompletesThePrologue) {
    PlayFabPublisherData::UpdateGameFromTransferData(
        Record({{"total_chapters", 5}, {"player_name", "Rowan"}, {"player_pronoun", "SheHer"}}));
    // No chapter is named here; the total of 5 alone puts the highest progress on the last book,
    // index 5 - 1 = 4.
    EXPECT_EQ(Prologue().GetHighestProgress(), RouteProgress(4, 0));
    EXPECT_EQ(appRecords->SaveData().mIllustrations.size(), 6u);
    EXPECT_EQ(appRecords->PrologueState(), PrologueState::Finished);
    EXPECT_EQ(appRecords->PlayerName(), "Rowan");
    EXPECT_EQ(appRecords->PronounSet(), Talvorin::PronounSet::SheHer);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].count, 1);

    // Completed here: a later record only brings its paid choices.
    PlayFabPublisherData::UpdateGameFromTransferData(
        Record({{"chapter", "prologue2"}, {"paid_hashes", {0x9C0DC608u}}}));
    // "prologue2" lies behind the finished state, so neither the state nor the event count moves.
    EXPECT_EQ(appRecords->PrologueState(), PrologueState::Finished);
    // The stored hash differs from the one in the record: 0x9C0DC608 is translated to 0xBDB22C67,
    // not copied.
    EXPECT_EQ(appRecords->SaveData().mPaidChoices, std::vector<std::uint32_t>{0xBDB22C67u});
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PrologueTransferTest, EdgesOfTheRecord) {
    struct Case {
        const char* what;
        nlohmann::json record;
        RouteProgress localBefore;
        RouteProgress highestAfter;
        PrologueState state;
        std::size_t events;
    };
    // The state and the event are decided separately. With local progress at book 3, "prologue2"
    // would only reach book 0, so nothing is raised or sent, yet the state still becomes
    // ContinuePlay. An empty nextChapter leaves even the state alone.
    const Case cases[] = {
        {"next chapter only", {{"nextChapter", "prologue1"}}, {}, {}, PrologueState::ContinuePlay, 1},
        {"never started", {{"nextChapter", ""}}, {}, {}, PrologueState::Unplayed, 0},
        {"local progress beyond", {{"chapter", "prologue2"}}, {3, 0}, {3, 0}, PrologueState::ContinuePlay, 0},
        {"unknown chapter", {{"chapter", "chapter9"}}, {}, {}, PrologueState::ContinuePlay, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so state, progress and events are put back first. Otherwise
        // "never started" would find the ContinuePlay left by the row before it.
        appRecords->SetPrologueState(PrologueState::Unplayed);
        Prologue().Reset();
        if (c.localBefore.HasProgress())
            Prologue().SetHighestProgress(c.localBefore.bookIndex, c.localBefore.chapterIndex);
        events.clear();
        PlayFabPublisherData::UpdateGameFromTransferData(Record(c.record));
        EXPECT_EQ(Prologue().GetHighestProgress(), c.highestAfter);
        EXPECT_EQ(appRecords->PrologueState(), c.state);
        EXPECT_EQ(events.size(), c.events);
    }
}

// A chosen name stays with its pronouns; several old choices mapping to one give it once, and a
// hash without a row is skipped.
TEST_F(PrologueTransferTest, AChosenNameStaysAndPaidChoicesMapOnce) {
    appRecords->SetPlayerName("Ash");
    appRecords->SetPronounSet(Talvorin::PronounSet::HeHim);
    // The first two hashes both translate to 0xBDB22C67 and 7 has no translation, so three entries
    // leave one paid choice.
    PlayFabPublisherData::UpdateGameFromTransferData(
        Record({{"chapter", "prologue2"}, {"player_name", "Rowan"}, {"paid_hashes", {0x9C0DC608u, 0x89752E92u, 7u}}}));
    EXPECT_EQ(appRecords->PlayerName(), "Ash");
    EXPECT_EQ(appRecords->PronounSet(), Talvorin::PronounSet::HeHim);
    EXPECT_EQ(appRecords->SaveData().mPaidChoices, std::vector<std::uint32_t>{0xBDB22C67u});
}

// At login: a record that is no JSON, or a failed read, is logged and the login completes.
TEST_F(PrologueTransferTest, ABrokenRecordNeverBlocksTheLogin) {
    dialogs->pickerAnswers = {Talvorin::LoginDialogButton::Guest};
    ASSERT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    // The seed ties the unreadable text to this device's identifier, and the log-out below makes
    // the second flow sign in again and meet it.
    ASSERT_TRUE(backend.server()
                    .ApplySeed({{"accounts",
                                 {{{"androidDeviceIds", {Talvorin::PlayFabHelpers::GetDeviceIdentifier()}},
                                   {"publisherData", {{"MireloPrologueTransfer", "{not json"}}}}}}})
                    .ok());
    Talvorin::PlayFabManager::LogOut();
    dialogs->pickerAnswers = {Talvorin::LoginDialogButton::Guest, Talvorin::LoginDialogButton::Guest};
    EXPECT_FALSE(Await(Talvorin::LoginHelper::InitiateLoginFlow(nullptr, false)));
    // A flow without an error could still have ended early, so the session itself is checked too.
    EXPECT_TRUE(Talvorin::PlayFabManager::IsLoggedIn());
}

} // namespace
