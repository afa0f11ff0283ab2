/*
 * Linking an identity that another account owns is tested here from the claim to the player's
 * choice, along with the peek, the comparison rows and the chapter count it relies on. The fixture
 * seeds the owning account, points both sign-ins at it and logs this device in as a guest. Each
 * link test then queues a conflict pick and a confirmation, awaits the link flow, and checks the
 * returned error, the session and the recorded events. Much of the state is static, such as the
 * session, the sign-in choices and the story catalogue, so tests set what they need themselves.
 */
#include "tests/account/AccountFixture.h"

#include "account/LoginConflictCell.h"
#include "account/LoginConflictDialog.h"
#include "account/ModalAccountDialogs.h"
#include "account/PlayFabAccountPeeker.h"
#include "account/PlayFabLinkFlows.h"
#include "account/PlayFabPeekData.h"
#include "core/analytics/AnalyticsSystem.h"
#include "sdk/playfab/PlayFabClientAPI.h"
#include "sdk/signin/StandInSignIn.h"
#include "story/StoryCatalogue.h"
#include "tests/harness/AllOnToggles.h"
#include "tests/harness/RecordingAnalytics.h"

#include <nlohmann/json.hpp>

namespace {

using AccountTesting::AccountTest;
using Talvorin::LoginConflictDialog;
using Talvorin::LoginConflictPick;
using Talvorin::ModalButton;
using Talvorin::PeekData;
using Talvorin::PlayFabLinkFlows;
using Talvorin::PlayFabManager;
using IconType = LoginConflictDialog::IconType;

// The two parts of a recorded event that the tests compare; Activities joins them as
// name:activity.
struct LinkEvent {
    std::string name;
    std::string activity;
};

// The identity "carol" already owns an account with records and a Tovane player; this device's
// guest account tries to link it.
class LinkConflictTest : public AccountTest {
protected:
    std::vector<LinkEvent> events;

    void SetUp() override {
        AccountTest::SetUp();
        Talvorin::AnalyticsSystem::Configure(Testing::AllOnToggles{},
                                             std::make_unique<Testing::RecordingAnalytics<LinkEvent>>(
                                                 events, [](Talvorin::IAnalytic& e) -> std::optional<LinkEvent> {
                                                     // Other events are dropped here, because the tests
                                                     // compare the whole list and a login's own events
                                                     // would break the match.
                                                     if (e.EventName() != "link_account_activity" &&
                                                         e.EventName() != "link_conflict")
                                                         return std::nullopt;
                                                     const auto attributes = e.Attributes();
                                                     return LinkEvent{e.EventName(), *attributes.Find("link_activity")};
                                                 }));
        // The backend lives for the whole test program: a subject of this test's own.
        const std::string carol = "carol-" + app.DataPath();
        // The peek's expected numbers come from this record: 40 coins, 3 keys, the name Carol, and
        // two entries in mBooks for two purchased books.
        const nlohmann::json global = {{"mCoins", 40}, {"mKeys", 3}, {"mName", "Carol"}, {"mBooks", {6, 7}}};
        ASSERT_TRUE(backend.server()
                        .ApplySeed({{"accounts",
                                     {{{"google", carol},
                                       {"apple", carol},
                                       {"otherTitles", {"TOVANE"}},
                                       {"userData", {{"global", global.dump()}}}}}}})
                        .ok());
        // Google and Apple sign in as the same subject, so linking either one runs into the same
        // account.
        Providers::StandInSignIn::SetFixedChoice("google", Providers::SignInChoice::As(carol));
        Providers::StandInSignIn::SetFixedChoice("apple", Providers::SignInChoice::As(carol));
        LogInDevice();
        // Read after the login, as the player id belongs to the session just opened.
        current = PlayFabManager::PlayFabId;
        // Changed in memory only and not uploaded. The conflict must show 9 for this side although
        // the backend holds no records for the player.
        appRecords->SaveData().mCoins = 9;
    }

    std::string current;

    std::vector<std::string> Activities() const {
        std::vector<std::string> out;
        for (const auto& e : events)
            out.push_back(e.name + ":" + e.activity);
        return out;
    }

    // Who a fresh login with that identity reaches.
    std::string Owner(Talvorin::LoginType type) {
        // The session under test is given up here, and the owner's session is left behind, so
        // checks on the old session must come before this call. Creation is off, so an identity
        // without an owner gives an error rather than a fresh account.
        PlayFabManager::LogOut();
        auto info = Await(PlayFabManager::LoginToPlayFab(false, type));
        EXPECT_FALSE(info.IsError());
        return info.PlayFabId;
    }
};

// Keeping the current account moves the identity here; the peek used a ticket of its own, so the
// main session still works and its records stay.
TEST_F(LinkConflictTest, KeepingTheCurrentAccountMovesTheIdentity) {
    dialogs->conflictAnswers = {LoginConflictPick::Current};
    // The pick alone changes nothing; the green button of the confirmation that follows lets the
    // link go ahead.
    dialogs->modalAnswers = {ModalButton::GreenButton0};
    const auto error = Await(PlayFabLinkFlows::LinkToGoogle());
    // The message is only evaluated when the assertion fails, which is exactly when error holds a
    // value.
    ASSERT_FALSE(error) << error->GenerateErrorReport();
    ASSERT_EQ(dialogs->conflicts.size(), 1u);
    // The current account comes first in the pair and the identity's owner second.
    const auto& [mine, theirs] = dialogs->conflicts.front();
    EXPECT_EQ(mine.playfabId, current);
    EXPECT_EQ(mine.coins, 9);
    EXPECT_FALSE(mine.IsTovanePlayer);
    EXPECT_NE(theirs.playfabId, current);
    EXPECT_EQ(theirs.name, "Carol");
    EXPECT_EQ(theirs.coins, 40);
    EXPECT_EQ(theirs.books_purchased, 2);
    EXPECT_TRUE(theirs.IsTovanePlayer);
    EXPECT_TRUE(theirs.created.has_value());
    EXPECT_FALSE(mine.peek_errors || theirs.peek_errors);
    EXPECT_EQ(dialogs->opened.back(), "app.googlelinkconflict.confirm.linkother");

    EXPECT_EQ(PlayFabManager::PlayFabId, current);
    EXPECT_TRUE(PlayFabManager::IsLoggedIn());
    EXPECT_TRUE(PlayFabManager::LinkedToGoogle);
    EXPECT_EQ(StoredRecords().size(), 0u); // the main ticket still answers, for this player
    EXPECT_EQ(Activities(), (std::vector<std::string>{"link_account_activity:Claimed_WillUnlink",
                                                      "link_conflict:Claimed_WillUnlink"}));
    // Last on purpose, since Owner logs out. A fresh Google login now reaches the guest account
    // instead of the seeded one.
    EXPECT_EQ(Owner(Talvorin::LoginType::Google), current);
}

// Taking the other account switches the session, moves this device to it and loads the title.
TEST_F(LinkConflictTest, TakingTheOtherAccountMovesThisDevice) {
    dialogs->conflictAnswers = {LoginConflictPick::Other};
    dialogs->modalAnswers = {ModalButton::GreenButton0};
    const auto error = Await(PlayFabLinkFlows::LinkToGoogle());
    // Success is reported as an error here: the session has changed and the title is loading, so
    // the caller's own steps after linking must not run.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->ErrorMessage, "Scene Changed");
    const std::string other = dialogs->conflicts.front().second.playfabId;
    EXPECT_EQ(PlayFabManager::PlayFabId, other);
    EXPECT_EQ(dialogs->opened.back(), "app.googlelinkconflict.confirm.useother");
    // The title load is counted only after the app has stepped.
    app.StepFrames(2);
    EXPECT_EQ(Testing::BackendDoubles::titleLoads(), 1);
    // Taking the other account records one more event than keeping the current one: a plain Link
    // comes before the two for the recovery.
    EXPECT_EQ(Activities(),
              (std::vector<std::string>{"link_account_activity:Link", "link_account_activity:Claimed_WillRecover",
                                        "link_conflict:Claimed_WillRecover"}));
    // A guest login identifies the device, so reaching the other account proves that the device
    // itself was moved.
    EXPECT_EQ(Owner(Talvorin::LoginType::Guest), other);
}

// Cancelling, or declining either confirmation, returns the claimed code and changes nothing.
TEST_F(LinkConflictTest, GivingUpReturnsTheClaimedCode) {
    struct Case {
        LoginConflictPick pick;
        ModalButton confirm;
    };
    for (const Case c :
         {Case{LoginConflictPick::Cancel, ModalButton::None}, Case{LoginConflictPick::Current, ModalButton::RedButton0},
          Case{LoginConflictPick::Other, ModalButton::RedButton0}}) {
        SCOPED_TRACE(static_cast<int>(c.pick));
        // The cases share one fixture, so the events of the previous round are cleared; the queues
        // are overwritten below for the same reason.
        events.clear();
        dialogs->conflictAnswers = {c.pick};
        dialogs->modalAnswers = {c.confirm};
        const auto error = Await(PlayFabLinkFlows::LinkToGoogle());
        ASSERT_TRUE(error);
        // Giving up hands back the claimed error that opened the conflict, so callers see the link
        // as refused.
        EXPECT_EQ(static_cast<int>(error->Error), 1012);
        EXPECT_EQ(PlayFabManager::PlayFabId, current);
        EXPECT_FALSE(PlayFabManager::LinkedToGoogle);
        EXPECT_EQ(Activities(), (std::vector<std::string>{"link_account_activity:Claimed_WillCancel",
                                                          "link_conflict:Claimed_WillCancel"}));
    }
}

// Apple claims with its own code; a cancelled sign-in makes no conflict at all.
TEST_F(LinkConflictTest, AppleClaimsWith1184AndACancelledSignInIsNoConflict) {
    dialogs->conflictAnswers = {LoginConflictPick::Cancel};
    const auto apple = Await(PlayFabLinkFlows::LinkToApple());
    ASSERT_TRUE(apple);
    EXPECT_EQ(static_cast<int>(apple->Error), 1184);
    // The count is taken again after the cancelled sign-in, where it must still be 1: without an
    // identity there is nothing to claim and no dialog opens.
    EXPECT_EQ(dialogs->conflicts.size(), 1u);

    Providers::StandInSignIn::SetFixedChoice("google", Providers::SignInChoice::Cancelled());
    const auto cancelled = Await(PlayFabLinkFlows::LinkToGoogle());
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->ErrorMessage, "Cancelled");
    EXPECT_EQ(dialogs->conflicts.size(), 1u);
}

// A successful peek forgets the shared id it used; a failed one keeps it and only flags the error.
TEST_F(LinkConflictTest, APeekForgetsItsSharedIdOnlyWhenItLoggedIn) {
    using Talvorin::PlayFabAccountPeeker;
    // No account knows this id and a peek doesn't create one, so the guest peek has to fail.
    PlayFabAccountPeeker::SetSharedDeviceIdentifier("no-such-device");
    const PeekData failed =
        Await(Talvorin::PlayFabPeekData::GeneratePeekdataForRecoverableAccount(Talvorin::LoginType::Guest));
    EXPECT_TRUE(failed.peek_errors);
    EXPECT_TRUE(failed.playfabId.empty());
    EXPECT_EQ(PlayFabAccountPeeker::SharedDeviceIndentifier, "no-such-device");

    // This peek signs in through Google, yet its success clears the shared id left by the failed
    // one.
    const PeekData carol =
        Await(Talvorin::PlayFabPeekData::GeneratePeekdataForRecoverableAccount(Talvorin::LoginType::Google));
    EXPECT_FALSE(carol.peek_errors);
    EXPECT_EQ(carol.keys, 3);
    EXPECT_TRUE(PlayFabAccountPeeker::SharedDeviceIndentifier.empty());
    // Both peeks leave the main session on the guest account.
    EXPECT_EQ(PlayFabManager::PlayFabId, current);
}

// Builds a summary with just the fields the row tests vary; the rest keep their defaults,
// including an unset last login.
PeekData Summary(std::int32_t coins, std::int32_t choices, bool tovane, std::string name = "") {
    PeekData data;
    data.coins = coins;
    data.juicy_choices_purchased = choices;
    data.IsTovanePlayer = tovane;
    data.name = std::move(name);
    return data;
}

TEST(LoginConflictRows, TextsAndSkippedRows) {
    const PeekData none = Summary(0, 0, false);
    const PeekData some = Summary(12, 3, true, "Rowan");
    // A paid choice row is hidden only when both sides have zero. Coins and the Tovane row stay
    // even then, showing a dash.
    EXPECT_FALSE(LoginConflictDialog::RowShown(IconType::PaidChoice, none, none));
    EXPECT_TRUE(LoginConflictDialog::RowShown(IconType::PaidChoice, none, some));
    EXPECT_TRUE(LoginConflictDialog::RowShown(IconType::Coins, none, none));
    EXPECT_TRUE(LoginConflictDialog::RowShown(IconType::TovanePlayer, none, none));

    struct Case {
        IconType type;
        // Held by reference, so the summaries above must outlive the table.
        const PeekData& data;
        bool currentSide;
        std::string text;
    };
    const Case cases[] = {
        {IconType::Coins, none, false, "-"},
        {IconType::Coins, some, false, "::app.linkconflict.compare.coins"},
        {IconType::Name, none, true, "-"},
        {IconType::Name, some, true, "Rowan"},
        {IconType::TovanePlayer, none, false, "-"},
        {IconType::TovanePlayer, some, false, "::app.linkconflict.compare.tovaneplayer"},
        {IconType::LastLogin, some, true, "::app.linkconflict.compare.lastlogindefault"},
        {IconType::LastLogin, none, false, "Unknown"},
        {IconType::None, some, false, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The side matters for the last login: with no date set, the current side gets a default
        // text and the other side reads Unknown.
        EXPECT_EQ(LoginConflictDialog::RowText(c.type, c.data, c.currentSide), c.text);
    }
}

// A finale position counts the finale chapters of its ending, then every chapter through book 13.
TEST(ChaptersRead, FinaleRoutesAndThePrologue) {
    Talvorin::MasterRouteData routes;
    // Only the route at index 1 gets books; the others stay empty, which the check on route 2
    // below relies on.
    routes.routes.resize(7);
    auto& route = routes.routes[1];
    // Books 0 to 13 have two chapters each, 28 in all, and the three finale books 14 to 16 have
    // three each.
    route.books.resize(17);
    for (std::size_t b = 0; b < route.books.size(); ++b)
        route.books[b].chapters.resize(b < 14 ? 2 : 3);
    route.books[14].UprightReverseType = Talvorin::UR_Ending::Book20_Upright;
    route.books[15].UprightReverseType = Talvorin::UR_Ending::Book20_Reverse;
    route.books[16].UprightReverseType = Talvorin::UR_Ending::Book21_Upright;
    Talvorin::StoryCatalogue::Set(routes);

    Talvorin::StorySaveFile story;
    Talvorin::AppSaveFileData app;
    // A fresh save counts zero; once the prologue is finished it adds 5 to the totals below.
    EXPECT_EQ(Talvorin::PlayFabPeekData::GetChaptersRead(story, app), 0);
    app.mPrologueState = Talvorin::PrologueState::Finished;
    // Book 15 is the reverse ending and isn't on the way to book 16, so its three chapters are
    // left out: 28 + 3 + 2 = 33.
    story.mSaveData[1].SetHighestProgress(16, 1); // 3 of book 14, 2 of book 16, 28 through book 13
    story.mSaveData[2].SetHighestProgress(0, 0);  // a route without books counts nothing
    EXPECT_EQ(Talvorin::PlayFabPeekData::GetChaptersRead(story, app), 5 + 33);
    // Before the finale the count is plain: three full books of two chapters and the first chapter
    // of book 3 make 7. The earlier, higher position no longer counts.
    story.mSaveData[1].SetHighestProgress(3, 0);
    EXPECT_EQ(Talvorin::PlayFabPeekData::GetChaptersRead(story, app), 5 + 7);
    // The catalogue is static, so it is emptied again for the tests that follow.
    Talvorin::StoryCatalogue::Set({});
}

} // namespace

namespace {

// The dialog itself: a row per compared item less the counts neither side has, each with its
// generated icon; the back key's button cancels.
TEST_F(AccountTest, TheConflictDialogShowsItsRowsAndTheBackButtonCancels) {
    PeekData current;
    current.coins = 5;
    PeekData other;
    other.juicy_choices_purchased = 2;
    // The real dialogs are called directly, past the scripted ones of the fixture, so an actual
    // dialog object is created.
    Talvorin::ModalAccountDialogs real;
    auto picked = real.ShowLinkConflict(current, other, Talvorin::LinkAccountActivity::LoginType::Google);
    auto* dialog = Engine::GameObject::FindObjectOfType<LoginConflictDialog>(false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->icons.size(), 13u);
    // Coins and paid choices each have a value on one side only, and that is enough to show the
    // row. Keys are zero on both sides and still appear.
    const std::vector<IconType> shown = {IconType::LastLogin, IconType::Name,       IconType::Coins,
                                         IconType::Keys,      IconType::PaidChoice, IconType::TovanePlayer};
    EXPECT_EQ(dialog->ShownRows(), shown);
    const auto cells = dialog->gameObject().GetComponentsInChildren<Talvorin::LoginConflictCell>(false);
    ASSERT_EQ(cells.size(), shown.size());
    for (const auto* cell : cells)
        EXPECT_NE(cell->cellImage->sprite(), nullptr);
    ASSERT_NE(dialog->GetBackButton(), nullptr);
    dialog->GetBackButton()->onClick.Invoke();
    EXPECT_EQ(Await(picked), LoginConflictPick::Cancel);
    // The answer arrives before the dialog object is gone; one more frame lets its removal take
    // effect.
    app.StepFrames(1);
    EXPECT_EQ(Engine::GameObject::FindObjectOfType<LoginConflictDialog>(false), nullptr);
}

} // namespace
