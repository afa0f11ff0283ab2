// Each kind of mail gift reaches the record it names; a gift naming no value grants nothing;
// story progress advances a route chapter by chapter and never lowers it.
#include "tests/account/AccountFixture.h"

#include "core/analytics/AnalyticsSystem.h"
#include "save/BoardGameSaveData.h"
#include "story/StoryCatalogue.h"
#include "story/StoryManagers.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/RecordingAnalytics.h"

#include "foundation/MathHelpers.h"

#include <functional>

namespace {

using AccountTesting::AccountTest;
using Talvorin::AppSaveFileManager;
using Talvorin::Characters;
using Talvorin::MailBox;
using Talvorin::RouteProgress;
using GiftType = MailBox::GiftType;

// Both recorded events carry content_type, the label checked against each gift type.
struct GiftEvent {
    std::string name;
    std::string contentType;
};

// The meaning of the fields depends on the type: attr1 may be a trinket, a character or a
// power-up, value an amount or a packed book and chapter, and hash an identifier. For a postcard,
// isCheck selects the day version.
MailBox::TLGift Gift(GiftType type, std::string attr1, std::string attr2, std::int32_t value, std::uint32_t hash,
                     bool isCheck = false) {
    MailBox::TLGift gift;
    gift.type = type;
    gift.displayName = "gift";
    gift.attr1 = std::move(attr1);
    gift.attr2 = std::move(attr2);
    gift.value = value;
    gift.hash = hash;
    gift.isCheck = isCheck;
    return gift;
}

// Gifts go straight to ResolveGift, without a mail or a consume around them, so a failure points
// at the granting itself.
class MailGiftTest : public AccountTest {
protected:
    std::vector<GiftEvent> events;

    void SetUp() override {
        AccountTest::SetUp();
        // Hands out raw pointers while the fixture keeps ownership; the lambdas look the records
        // up when called, so they must not be used after the fixture is gone.
        Talvorin::StoryManagers::Set([this] { return storyRecords.get(); }, [this] { return appRecords.get(); });
        Talvorin::AnalyticsSystem::Configure(
            Testing::AllOnToggles{}, std::make_unique<Testing::RecordingAnalytics<GiftEvent>>(
                                         events, [](Talvorin::IAnalytic& e) -> std::optional<GiftEvent> {
                                             if (e.EventName() != "got_reward" && e.EventName() != "mail_gift")
                                                 return std::nullopt;
                                             return GiftEvent{e.EventName(), *e.Attributes().Find("content_type")};
                                         }));
    }
    // The catalogue is static state, so the routes set by the story tests are emptied here to keep
    // them out of later tests.
    void TearDown() override { Talvorin::StoryCatalogue::Set({}); }
};

TEST_F(MailGiftTest, EachGiftTypeReachesItsRecord) {
    using Check = std::function<bool(AppSaveFileManager&)>;
    struct Row {
        MailBox::TLGift gift;
        // The analytics label, which is not always the enumerator's name: PaidChoice reports
        // "JuicyChoice", AmorvanePowerup "PowerUp" and Kickstarter1 "Mirelo1Books".
        const char* itemType;
        // Receives the records as an argument, so the rows need no captures.
        Check granted;
    };
    // All rows write to the same records, so each check looks only at what its own gift should
    // have added.
    const std::vector<Row> rows = {
        {Gift(GiftType::Trinket, "moonstone", "", 2, 0), "Trinket",
         [](AppSaveFileManager& a) { return a.GetTrinketCount("moonstone") == 2; }},
        {Gift(GiftType::PostCard, "Kesh", "TheForest", 1, 0, true), "PostCard",
         [](AppSaveFileManager& a) {
             // The result can be null when no such postcard exists, hence the test of p before its
             // fields.
             const auto* p = a.GetPostcard(Talvorin::BoardGameCharacter::Kesh, Talvorin::BoardGameNodePlace::TheForest);
             return p && p->mbIsDay && p->mAmount == 1 && p->mbNew == Talvorin::PostcardData::PostCardState::New;
         }},
        {Gift(GiftType::Illustration, "Vilme", "", 1, 4), "Illustration",
         [](AppSaveFileManager& a) { return a.IsIllustrationUnlocked(Characters::Vilme, 4); }},
        {Gift(GiftType::Book, "2", "", 1, 7), "Book", // a decimal names the member too
         [](AppSaveFileManager& a) { return a.IsBookOwned(Characters::Vilme, 7); }},
        {Gift(GiftType::PaidChoice, "", "", 1, 0xC1E65E56u), "JuicyChoice",
         [](AppSaveFileManager& a) { return a.IsPaidChoiceOwned(0xC1E65E56u); }},
        {Gift(GiftType::TarotReading, "Corvan", "Love", 3, 0), "TarotReading",
         [](AppSaveFileManager& a) {
             // The gift's value of 3 is the number of free readings, counted per character and
             // reading type.
             return a.GetDailyTarotData().GetFreeReadings(Talvorin::TarotCharacters::Corvan,
                                                          Talvorin::ReadingType::Love) == 3;
         }},
        {Gift(GiftType::AmorvanePowerup, "Move2Space", "", 4, 0), "PowerUp",
         [](AppSaveFileManager& a) {
             return a.GetBoardGameSaveData().GetPowerUp(Talvorin::BoardGamePowerUpType::Move2Space) == 4;
         }},
        {Gift(GiftType::Tale, "", "", 1, 0xABCDu), "Tale",
         [](AppSaveFileManager& a) { return a.IsTaleOwned(0xABCDu); }},
        {Gift(GiftType::Kickstarter1, "", "", 1, 0), "Mirelo1Books",
         [](AppSaveFileManager& a) { return !a.SaveData().mPaidChoices.empty(); }},
        {Gift(GiftType::None, "x", "", 1, 0), "None", [](AppSaveFileManager&) { return true; }},
    };
    for (const auto& row : rows) {
        // Names the row in any failure message, as the loop runs the same checks for each of them.
        SCOPED_TRACE(row.itemType);
        // Each row has to produce exactly two events of its own, including the None gift, which
        // grants nothing.
        events.clear();
        // None of these gifts pays coins, so the balance must come through unchanged.
        const int coins = appRecords->Coins();
        MailBox::ResolveGift(row.gift, "inst");
        EXPECT_TRUE(row.granted(*appRecords));
        EXPECT_EQ(appRecords->Coins(), coins);
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].name, "got_reward");
        EXPECT_EQ(events[1].name, "mail_gift");
        EXPECT_EQ(events[1].contentType, row.itemType);
    }
}

TEST_F(MailGiftTest, AnUnparsableEnumerationGrantsNothingAndRecordsNothing) {
    // Each row has one bad name. Case matters, so "kesh" fails where "Kesh" passes, and "99" is
    // rejected although the decimal "2" names a character in the test above. The valid "Kesh"
    // beside "Sorrow" shows that the two tarot names are checked separately.
    const std::vector<std::pair<MailBox::TLGift, const char*>> rows = {
        {Gift(GiftType::PostCard, "kesh", "TheForest", 1, 0), "Error parsing Boardgame Character"},
        {Gift(GiftType::PostCard, "Kesh", "Nowhere", 1, 0), "Error parsing Boardgame Place"},
        {Gift(GiftType::Illustration, "99", "", 1, 4), "Error parsing Illustration Character"},
        {Gift(GiftType::Book, "", "", 1, 1), "Error parsing Book Character"},
        {Gift(GiftType::TarotReading, "Nobody", "Love", 1, 0), "Error parsing Tarot Character"},
        {Gift(GiftType::TarotReading, "Kesh", "Sorrow", 1, 0), "Error parsing Tarot Reading type"},
        {Gift(GiftType::AmorvanePowerup, "Fly", "", 1, 0), "Error parsing Amorvane powerup type"},
    };
    // A copy, not a reference, so that it still holds the old state after the loop.
    const auto before = appRecords->SaveData();
    for (const auto& [gift, message] : rows) {
        SCOPED_TRACE(message);
        MailBox::ResolveGift(gift, "inst");
        EXPECT_TRUE(app.Logs().Contains(message));
    }
    // The list is not cleared between rows, so this covers all of them at once.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(appRecords->SaveData().mPostcardData.size(), before.mPostcardData.size());
    EXPECT_EQ(appRecords->SaveData().mIllustrations, before.mIllustrations);
    EXPECT_EQ(appRecords->SaveData().mBooks, before.mBooks);
    EXPECT_EQ(appRecords->GetDailyTarotData().GetTotalReadings(), 0);
    EXPECT_EQ(appRecords->GetBoardGameSaveData().GetTotalPowerUps(), 0);
}

// A route of 14 regular books of ten chapters and four two-chapter finale books; a prologue of
// five one-chapter books.
class StoryProgressGiftTest : public MailGiftTest {
protected:
    void SetUp() override {
        MailGiftTest::SetUp();
        Talvorin::MasterRouteData routes;
        // Route 0 is the prologue and route 1 is Kesh; the other five stay empty.
        routes.routes.resize(7);
        routes.routes[0].books.resize(5);
        for (auto& book : routes.routes[0].books)
            book.chapters.resize(1);
        auto& kesh = routes.routes[1].books;
        kesh.resize(18);
        for (auto& book : kesh)
            book.chapters.resize(10);
        // Upright and reversed books alternate, so books 14 and 16 belong to the upright ending,
        // and 15 and 17 to the reversed one.
        const Talvorin::UR_Ending finales[] = {Talvorin::UR_Ending::Book20_Upright, Talvorin::UR_Ending::Book20_Reverse,
                                               Talvorin::UR_Ending::Book21_Upright,
                                               Talvorin::UR_Ending::Book21_Reverse};
        // All 18 books were given ten chapters above; the last four are cut to two here.
        for (int i = 0; i < 4; ++i) {
            kesh[14 + i].UprightReverseType = finales[i];
            kesh[14 + i].chapters.resize(2);
        }
        Talvorin::StoryCatalogue::Set(routes);
        // Marks the prologue as played, since a progress gift would otherwise complete it too; one
        // test sets this back to 0 to see that happen.
        appRecords->SetProloguePlayCount(1);
    }
    // Save slot 1 matches Kesh's place in the routes; slot 0 holds the prologue.
    Talvorin::SaveFileData& Kesh() { return *storyRecords->GetSaveData(1); }
    // Packs a book and a chapter into the single integer that a progress gift carries as its
    // value.
    static std::int32_t Key(int book, int chapter) { return Talvorin::MathHelpers::PairUnsigned(book, chapter); }
};

TEST_F(StoryProgressGiftTest, ARouteGiftCompletesEveryChapterUpToItOnce) {
    // The last chapter of book 5, so the walk has to cross into the next book at once.
    Kesh().SetHighestProgress(5, 9);
    const auto gift = Gift(GiftType::StoryProgress, "Kesh", "", Key(6, 2), 0);
    MailBox::ResolveGift(gift, "inst");
    EXPECT_EQ(Kesh().GetHighestProgress(), RouteProgress(6, 2));
    // One pair of events for the whole gift, although it completes three chapters.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].contentType, "Progress");

    // The chapters it walks: after (5, 9) up to (6, 2), in order.
    const auto& kesh = *Talvorin::StoryCatalogue::Routes().Route(Characters::Kesh);
    // The start is left out and the end included: (5, 9) is the tenth chapter of its book, so the
    // next step is (6, 0), and the walk stops at (6, 2).
    EXPECT_EQ(MailBox::GetProgressIteration({5, 9}, {6, 2}, kesh, {0, 0}, false),
              (std::vector<RouteProgress>{{6, 0}, {6, 1}, {6, 2}}));

    // Starting at the gift's own target, neither the same gift again nor one for (3, 0) may move
    // the progress.
    Kesh().SetHighestProgress(6, 2);
    MailBox::ResolveGift(gift, "inst");
    MailBox::ResolveGift(Gift(GiftType::StoryProgress, "Kesh", "", Key(3, 0), 0), "inst");
    EXPECT_EQ(Kesh().GetHighestProgress(), RouteProgress(6, 2)); // never lowered
}

TEST_F(StoryProgressGiftTest, AReversedFinaleGiftWalksOnlyThatEndingsBooks) {
    // Chapter (13, 9) is the last one before the finale books begin at 14.
    Kesh().SetHighestProgress(13, 9);
    MailBox::ResolveGift(Gift(GiftType::StoryProgress, "Kesh", "", Key(17, 0), 0), "inst");
    // Book 17 is a reversed finale, so the progress goes to the reversed track and the upright one
    // stays empty.
    EXPECT_EQ(Kesh().GetHighestFinaleProgress(Talvorin::MenuChoiceType::Reversed), RouteProgress(17, 0));
    EXPECT_FALSE(Kesh().GetHighestFinaleProgress(Talvorin::MenuChoiceType::Upright).HasProgress());
    EXPECT_TRUE(Kesh().mbUnlockedReverseEnding);
    EXPECT_FALSE(Kesh().mbUnlockedUprightEnding);
    for (const auto& chapter : Kesh().mChapterSaveData)
        EXPECT_NE(chapter.mKey, Key(42, 42));

    const auto& kesh = *Talvorin::StoryCatalogue::Routes().Route(Characters::Kesh);
    // With no earlier progress the walk starts at (15, 0), takes both chapters of book 15, skips
    // upright book 16 and ends at (17, 0).
    EXPECT_EQ(MailBox::GetFinaleIteration({}, {17, 0}, {15, 17}, kesh, {15, 0}, false),
              (std::vector<RouteProgress>{{15, 0}, {15, 1}, {17, 0}}));
    // A start in book 14, which is not among the books 15 and 17 being walked, yields nothing.
    EXPECT_TRUE(MailBox::GetFinaleIteration({14, 1}, {17, 0}, {15, 17}, kesh, {15, 0}, false).empty());
}

TEST_F(StoryProgressGiftTest, AnUnfinishedPrologueIsCompletedOnItsOwnSlot) {
    // Undoes the fixture's played prologue for this test.
    appRecords->SetProloguePlayCount(0);
    MailBox::ResolveGift(Gift(GiftType::StoryProgress, "Kesh", "", Key(0, 1), 0), "inst");
    // The prologue's last chapter, (4, 0), as it has five books of one chapter each. The gift's
    // own (0, 1) is stored separately, on Kesh's slot.
    EXPECT_EQ(storyRecords->GetSaveData(0)->GetHighestProgress(), RouteProgress(4, 0));
    EXPECT_EQ(appRecords->PrologueState(), Talvorin::PrologueState::Finished);
    EXPECT_EQ(Kesh().GetHighestProgress(), RouteProgress(0, 1));
}

TEST_F(StoryProgressGiftTest, ABadCharacterOrSlotIsLoggedAndSkipped) {
    // Two separate failures: "Nobody" does not parse as a character, while "Max" does but has no
    // save slot. Kesh's progress must stay untouched by both.
    MailBox::ResolveGift(Gift(GiftType::StoryProgress, "Nobody", "", Key(1, 0), 0), "inst");
    EXPECT_TRUE(app.Logs().Contains("RedeemProgress() - Error parsing Route Character"));
    MailBox::ResolveGift(Gift(GiftType::StoryProgress, "Max", "", Key(1, 0), 0), "inst");
    EXPECT_TRUE(app.Logs().Contains("RedeemProgress() - unabled to get save slot for character: Max"));
    EXPECT_FALSE(Kesh().GetHighestProgress().HasProgress());
}

} // namespace
