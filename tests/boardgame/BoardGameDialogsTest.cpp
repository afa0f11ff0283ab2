/*
 * Exercises the board game's dialogs by opening each one, pressing its buttons through their click
 * handlers and stepping frames so that animations and closing can run. The callback passed to a
 * dialog writes into a local or fixture variable, and the checks compare that variable with coins,
 * stock, saves and the dialog's own state. Frame steps matter: a dialog reports a choice at the
 * press but leaves the screen only some frames later, so a test steps before it looks for the
 * dialog to be gone or opens the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameIntroView.h"
#include "boardgame/BoardGameOpponentDialog.h"
#include "boardgame/BoardGamePowerUpOffer.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/IBoardGamePowerUpStock.h"
#include "boardgame/QVEncounterDialog.h"
#include "boardgame/QVSessionData.h"
#include "tests/boardgame/BoardGamePagesFixture.h"

using namespace Talvorin;
using BoardGamePagesTest::Fixture;

namespace {

using Avatar = BoardGameAvatarType;

class AvatarDialogTest : public Fixture {};

// None and Kesh both start on Magician, while Tollo and Ambrell are kept, so the fallback covers a
// saved figure that the dialog does not accept as well as a missing one.
TEST_F(AvatarDialogTest, StartsOnASavedPlayerAvatarElseMagicianAndHandsTheChoiceOver) {
    struct Case {
        Avatar saved;
        Avatar shown;
    };
    for (const Case c : {Case{Avatar::None, Avatar::Magician}, Case{Avatar::Kesh, Avatar::Magician},
                         Case{Avatar::Tollo, Avatar::Tollo}, Case{Avatar::Ambrell, Avatar::Ambrell}}) {
        // Reset on each pass: no case expects None, so a confirm that never calls back fails the
        // comparison below instead of passing on the previous case's value.
        Avatar chosen = Avatar::None;
        auto* dialog = BoardGameAvatarDialog::Show(c.saved, [&](Avatar a) { chosen = a; });
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->CurrentAvatar(), c.shown) << Runtime::EnumToString(c.saved);
        // Glowing choices are counted over the whole list, so a second one left lit fails just as
        // none would.
        int glowing = 0;
        for (auto& choice : dialog->choices) {
            glowing += choice->Glowing() ? 1 : 0;
        }
        EXPECT_EQ(glowing, 1);
        EXPECT_EQ(dialog->GetBackButton(), dialog->confirmButton.Get()) << "the back key confirms";
        dialog->GetBackButton()->onClick.Invoke();
        EXPECT_EQ(chosen, c.shown);
        // The callback holds a reference to this pass's `chosen`, so the dialog has to be gone
        // before the pass ends. The frames let it finish closing.
        app->StepFrames(30);
        EXPECT_EQ(Top<BoardGameAvatarDialog>(), nullptr) << "the dialog closes itself";
    }
}

// Opens the landing page twice in one fixture. The figure saved by the first visit is still in
// `appSave` at the second, and that is what keeps the dialog away.
TEST_F(AvatarDialogTest, TheLandingPageAsksForAFigureOnceAndSavesIt) {
    auto* view = BoardGameView::Open();
    ASSERT_NE(view, nullptr);
    auto* dialog = Top<BoardGameAvatarDialog>();
    ASSERT_NE(dialog, nullptr) << "no saved figure: the landing page asks for one";
    // Top hands back a single dialog, so the children of the dialog layer are counted to show that
    // the page did not open two.
    int dialogs = 0;
    for (auto* child : host.dialogs->children()) {
        dialogs += child->GetComponent<BoardGameAvatarDialog>() ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1);
    dialog->choices[3]->button->onClick.Invoke(); // Tirelle, the fourth of the dialog's order
    EXPECT_EQ(dialog->CurrentAvatar(), Avatar::Tirelle);
    EXPECT_TRUE(dialog->choices[3]->Glowing());
    EXPECT_FALSE(dialog->choices[0]->Glowing());
    // The count is taken just before confirming, so requests made while the page opened do not
    // matter and exactly one new one is required.
    const auto before = uploads.appRequests.size();
    dialog->confirmButton->onClick.Invoke();
    EXPECT_EQ(appSave->GetBoardGameSaveData().mAvatarId, Avatar::Tirelle);
    ASSERT_EQ(uploads.appRequests.size(), before + 1);
    EXPECT_FALSE(uploads.appRequests.back());
    app->StepFrames(30);
    view->Close();
    app->StepFrames(2);

    BoardGameView::Open();
    EXPECT_EQ(Top<BoardGameAvatarDialog>(), nullptr) << "a saved figure is not asked for again";
}

class OpponentDialogTest : public Fixture {
protected:
    // Returns null when Show does, leaving it to the test's assertion to stop. The replaced random
    // source goes in before the test steps a frame; with it the roulette's picks become 0, 1 and
    // 2.
    BoardGameOpponentDialog* Open() {
        auto* dialog = BoardGameOpponentDialog::Show([this](const std::vector<BoardGameCharacter>& c) { chosen = c; });
        if (dialog) {
            // Always the first index still allowed, so every pick is known.
            dialog->randomRange = [](int min, int) { return min; };
        }
        return dialog;
    }
    // Stays empty until a confirm runs the callback. The callback captures `this`, so it writes
    // into the fixture of the running test.
    std::vector<BoardGameCharacter> chosen;
};

TEST_F(OpponentDialogTest, TheRouletteAlwaysEndsWithThreeAndConfirmHandsOverTheirCharacters) {
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->paidButton->gameObject().activeSelf()) << "no price: no hand pick offered";
    // The back button is null while the roulette runs. After three picks it is a real button,
    // pressed further down to hand over the choice.
    EXPECT_EQ(dialog->GetBackButton(), nullptr);
    // 900 frames is only an upper bound. The result of RunUntil is not looked at, so the assertion
    // on the state that follows is what reports a timeout.
    app->RunUntil([&] { return dialog->State() == BoardGameOpponentDialog::RouletteState::HighlightPicked; }, 900);
    ASSERT_EQ(dialog->State(), BoardGameOpponentDialog::RouletteState::HighlightPicked);
    EXPECT_EQ(dialog->Selected(), (std::set<int>{0, 1, 2}));
    for (int i = 0; i < 6; ++i) {
        // Indices 0 to 2 are the picks and stay bright; 3 to 5 must be dimmed.
        EXPECT_EQ(dialog->choices[static_cast<std::size_t>(i)]->Dimmed(), i > 2) << i;
    }
    ASSERT_TRUE(dialog->confirmButton->interactable());
    dialog->GetBackButton()->onClick.Invoke();
    EXPECT_EQ(chosen, (std::vector{BoardGameCharacter::Kesh, BoardGameCharacter::Vilme, BoardGameCharacter::Corvan}));
}

// Covers the roulette's first stage ending without a pick. The second stage must then supply all
// three, not just fill up the remainder.
TEST_F(OpponentDialogTest, ACurveThatJumpsPastTheEndLeavesAllThreePicksToTheSecondStage) {
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Returns 1.5 for any time, beyond the end at once. It is set before the first frame is
    // stepped, so the roulette runs on this curve from the start.
    dialog->curve = [](float) { return 1.5f; };
    app->RunUntil([&] { return dialog->State() == BoardGameOpponentDialog::RouletteState::PickOthers; }, 120);
    EXPECT_TRUE(dialog->Selected().empty()) << "no roulette pick";
    app->RunUntil([&] { return dialog->State() == BoardGameOpponentDialog::RouletteState::HighlightPicked; }, 120);
    EXPECT_EQ(dialog->Selected().size(), 3u);
}

TEST_F(OpponentDialogTest, CancellingThePaymentResumesTheRouletteWhereItWas) {
    // With this toggle on, paying first asks for confirmation. The hand pick test below leaves it
    // alone, and there the coins go at the press itself.
    Engine::PlayerPrefs::SetInt("PurchaseConfirmToggle", 1);
    host.Price(BoardGameOpponentDialog::kSelectNPCPriceId, {{1, 30}});
    appSave->AddCoins(50);
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    app->StepFrames(40);
    // A snapshot of whatever is picked after 40 frames. The test does not fix its size, only that
    // it stays the same while the question is open.
    const auto picked = dialog->Selected();
    dialog->paidButton->onClick.Invoke();
    // 120 frames is long enough for a running roulette to move on, so an unchanged state and
    // selection show that it stands still.
    app->StepFrames(120);
    EXPECT_EQ(dialog->State(), BoardGameOpponentDialog::RouletteState::Roulette) << "paused while asking";
    EXPECT_EQ(dialog->Selected(), picked);
    auto* confirm = Top<ModalDialog>();
    ASSERT_NE(confirm, nullptr);
    // The red button declines. The roulette must then run to its usual three picks, and the 50
    // coins stay untouched.
    confirm->redButton0->onClick.Invoke();
    app->RunUntil([&] { return dialog->State() == BoardGameOpponentDialog::RouletteState::HighlightPicked; }, 900);
    EXPECT_EQ(dialog->Selected().size(), 3u);
    EXPECT_EQ(appSave->Coins(), 50);
}

TEST_F(OpponentDialogTest, PayingTurnsTheRouletteIntoAHandPickOfExactlyThree) {
    host.Price(BoardGameOpponentDialog::kSelectNPCPriceId, {{1, 30}});
    appSave->AddCoins(50);
    auto* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->paidButton->gameObject().activeSelf());
    app->StepFrames(40);
    ASSERT_EQ(dialog->State(), BoardGameOpponentDialog::RouletteState::Roulette);
    dialog->paidButton->onClick.Invoke();
    // The price of 30 is taken from 50 at the press, without a question and before another frame
    // runs.
    EXPECT_EQ(appSave->Coins(), 20);
    EXPECT_EQ(dialog->State(), BoardGameOpponentDialog::RouletteState::None);
    EXPECT_TRUE(dialog->Selected().empty());
    EXPECT_FALSE(dialog->paidButton->gameObject().activeSelf());
    // Steps well past the time at which the roulette would have made more picks; a stage still
    // scheduled after the payment would fill the selection here.
    app->StepFrames(400);
    EXPECT_TRUE(dialog->Selected().empty()) << "the roulette's later stages never run after paying";

    // Each click toggles a choice. 5 and 3 give {3, 5}, and 3 again leaves {5}. Then 4 and 0 make
    // {0, 4, 5}, which is full, so 1 is refused rather than replacing an earlier pick.
    for (int i : {5, 3}) {
        dialog->choices[static_cast<std::size_t>(i)]->button->onClick.Invoke();
    }
    EXPECT_FALSE(dialog->confirmButton->interactable());
    EXPECT_EQ(dialog->GetBackButton(), nullptr) << "two chosen: the back key does nothing";
    dialog->choices[3]->button->onClick.Invoke(); // off again
    for (int i : {4, 0, 1}) {
        dialog->choices[static_cast<std::size_t>(i)]->button->onClick.Invoke();
    }
    EXPECT_EQ(dialog->Selected(), (std::set<int>{0, 4, 5})) << "a fourth is refused";
    dialog->confirmButton->onClick.Invoke();
    // The characters come in index order 0, 4, 5, not in the order of the clicks, because the
    // selection is a sorted set.
    EXPECT_EQ(chosen, (std::vector{BoardGameCharacter::Kesh, BoardGameCharacter::Sabrel, BoardGameCharacter::Dravo}));
}

// One counter serves every power-up type, which is enough here because these tests sell only
// Move1Space.
class CountingStock final : public IBoardGamePowerUpStock {
public:
    std::int32_t count = 0;
    std::int32_t GetPowerUp(BoardGamePowerUpType) const override { return count; }
    void AddPowerUp(BoardGamePowerUpType, std::int32_t amount) override { count += amount; }
};

class PowerUpOfferTest : public Fixture {
protected:
    // `powerUp` holds plain pointers to `data` and `stock`, which live in the same fixture. The
    // session is reached through a shared accessor, so it is cleared to keep purchase counts of an
    // earlier test out of this one.
    void SetUp() override {
        Fixture::SetUp();
        data.type = BoardGamePowerUpType::Move1Space;
        data.CoinPurchaseId = "movespaces";
        powerUp.data = &data;
        powerUp.stock = &stock;
        powerUp.title = "qv.pwrup.buy.buy1";
        session.Clear();
        appSave->AddCoins(100);
    }
    // Looked up anew at each use, because every offer opens a dialog of its own and a kept pointer
    // would outlast the one it belongs to.
    ModalDialog* Dialog() const { return Top<ModalDialog>(); }
    BoardGamePowerUp data;
    BoardGamePlayer::PowerUp powerUp;
    CountingStock stock;
    QVSessionData& session = QVSessionData::Current();
};

TEST_F(PowerUpOfferTest, AMissingPriceHidesItsButtonAndNoPriceAtAllHidesTheOffer) {
    // No price has been set yet, so the call must return false and open nothing.
    EXPECT_FALSE(BoardGamePowerUpOffer::ShowPowerupPurchaseDialog(powerUp, session));
    EXPECT_EQ(Dialog(), nullptr);

    // Only the single unit gets a price: the first green button sells one, the second sells five
    // and has to stay hidden.
    host.Price("movespaces", {{1, 10}});
    ASSERT_TRUE(BoardGamePowerUpOffer::ShowPowerupPurchaseDialog(powerUp, session));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Dialog()->greenButton0->gameObject().activeSelf());
    EXPECT_FALSE(Dialog()->greenButton1->gameObject().activeSelf()) << "no price for five";
    Dialog()->redButton0->onClick.Invoke();
    app->StepFrames(30);
    EXPECT_EQ(stock.count, 0);
    EXPECT_EQ(appSave->Coins(), 100) << "cancelled: nothing spent";
}

// Five for 40 and then one for 10 take 100 coins down to 50 and bring the stock to 6. The callback
// receives the amount bought, not the price.
TEST_F(PowerUpOfferTest, BuyingAddsToTheStockAndCountsThePurchase) {
    host.Price("movespaces", {{1, 10}, {5, 40}});
    std::vector<std::int32_t> bought;
    ASSERT_TRUE(BoardGamePowerUpOffer::ShowPowerupPurchaseDialog(powerUp, session,
                                                                 [&](std::int32_t n) { bought.push_back(n); }));
    EXPECT_EQ(Dialog()->greenButton1moneyLabel->text(), "40");
    Dialog()->greenButton1->onClick.Invoke();
    // Lets the first offer close, so that Dialog() finds the second one afterwards.
    app->StepFrames(30);
    ASSERT_TRUE(BoardGamePowerUpOffer::ShowPowerupPurchaseDialog(powerUp, session,
                                                                 [&](std::int32_t n) { bought.push_back(n); }));
    Dialog()->greenButton0->onClick.Invoke();
    EXPECT_EQ(stock.count, 6);
    EXPECT_EQ(appSave->Coins(), 50);
    EXPECT_EQ(bought, (std::vector<std::int32_t>{5, 1}));
    EXPECT_EQ(session.GetValue("move1purchased"), 6);
    EXPECT_EQ(session.GetValue("move1count"), 0) << "a purchase is not a use";
}

} // namespace

namespace {

class EncounterDialogTest : public Fixture {};

// Follows one dialog from hidden to closed. The press callback comes at once and at most one time;
// the finish callback comes after the hide animation.
TEST_F(EncounterDialogTest, HeartsButtonsAndTheBackKeyFollowWhatIsShown) {
    using Button = QVEncounterDialog::DialogButton;
    std::vector<Button> pressed;
    int finished = 0;
    auto* dialog = QVEncounterDialog::Make([&](Button b) { pressed.push_back(b); }, [&] { ++finished; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->dialogImageContainer->activeSelf()) << "nothing shows before it is asked for";
    dialog->DisplayHearts(0);
    EXPECT_TRUE(dialog->dialogImageContainer->activeSelf()) << "a row of no hearts still shows";
    dialog->DisplayHearts(3);
    ASSERT_EQ(dialog->HeartCount(), 3);
    // Every heart in the row must carry a DebugHeart part and start without its glow.
    for (auto* heart : dialog->heartParent->children()) {
        auto* part = heart->GetComponent<DebugHeart>();
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->heartGlow->activeSelf());
    }
    dialog->ConfigureGreenButton0("OK");
    EXPECT_EQ(dialog->greenButton0Label->text(), "OK");
    EXPECT_EQ(dialog->GetBackButton(), dialog->greenButton0.Get()) << "a lone green button takes the back key";
    dialog->ConfigurePurpleButton0("Risk");
    EXPECT_EQ(dialog->GetBackButton(), nullptr) << "with two choices the back key does nothing";
    dialog->ShowAnimated({});
    // Gives the show animation time to finish before the buttons are pressed.
    app->StepFrames(30);
    dialog->purpleButton0->Press();
    dialog->greenButton0->Press(); // a second press while closing counts for nothing
    EXPECT_EQ(pressed, std::vector<Button>{Button::PurpleButton0});
    EXPECT_EQ(finished, 0) << "the finish waits for the hide";
    app->StepFrames(30);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Top<QVEncounterDialog>(), nullptr);
}

} // namespace
