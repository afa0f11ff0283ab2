// Draws the board game's pages and dialogs with the sample content's art into PNG files in the
// build folder (screens/), so their look can be checked by eye.

#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameEncounterContent.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGameOpponentDialog.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGamePostcardView.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameResultsView.h"
#include "boardgame/BoardGameRewardsView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/QVEncounterDialog.h"
#include "tests/support/ShippedContent.h"
#include "tests/ui/UiTestSupport.h"

using namespace Talvorin;

namespace {

// Sets up a named player with an avatar and coins so that the pages have something to show. The
// tests mostly drive the views through their buttons, let frames pass so that animations settle,
// and then save a picture; few results are asserted.
class BoardGameScreenshotTest : public UiTest::UiFixture {
protected:
    void SetUp() override {
        // The returned folder serves both as the sign that content was loaded and as the place for
        // the pictures. When it is empty the test is skipped before its body runs.
        outDir = Testing::LoadShippedContent();
        if (outDir.empty())
            GTEST_SKIP() << "no shipped bundles built";
        BoardGameTemplates::RegisterAll();
        wallet->SetPlayerName("Ren");
        wallet->SetPronounSet(PronounSet::TheyThem);
        wallet->GetBoardGameSaveData().mAvatarId = BoardGameAvatarType::Tirelle;
        wallet->SaveData().mCoins = 320;
    }
    // A failed assertion here returns only from this helper. The test is marked as failed but goes
    // on to the remaining pictures.
    void Save(const std::string& name) { ASSERT_TRUE(Testing::SaveScreenshot(outDir + "/" + name)); }
    void Postcard(BoardGameCharacter c, BoardGameNodePlace p, PostcardData::PostCardState s, bool day = true) {
        PostcardData data;
        data.mCharacter = c;
        data.mPlace = p;
        data.mbNew = s;
        data.mAmount = 1;
        data.mbIsDay = day;
        wallet->AddPostcard(data);
        // Sets the state once more on the stored record, so the card shows the requested state
        // whatever adding it did to the flag. The lookup is dereferenced unchecked and therefore
        // has to follow AddPostcard.
        wallet->GetPostcard(c, p)->mbNew = s;
    }
    // Walks the dialog layer in child order and keeps overwriting the result, so the last active
    // child with the component wins. Inactive dialogs are passed over, and the result is null when
    // none matches.
    template <class T>
    T* Top() const {
        T* found = nullptr;
        for (auto* child : host->dialogs->children())
            if (auto* c = child->GetComponent<T>(); c && child->activeSelf())
                found = c;
        return found;
    }
    std::string outDir;
};

TEST_F(BoardGameScreenshotTest, PagesAndDialogs) {
    auto* view = BoardGameView::Open();
    ASSERT_NE(view, nullptr);
    app.StepFrames(30);
    Save("boardgame_landing.png");

    using C = BoardGameCharacter;
    using P = BoardGameNodePlace;
    // The five cards cover the three states None, Unviewed and New and both values of the day
    // flag. They are added before the Reward page is opened so that it has cards to show.
    Postcard(C::Kesh, P::TownSquare, PostcardData::PostCardState::None);
    Postcard(C::Vilme, P::TheDocks, PostcardData::PostCardState::Unviewed);
    Postcard(C::Corvan, P::TheForest, PostcardData::PostCardState::New);
    Postcard(C::Tharro, P::TharrosHut, PostcardData::PostCardState::None, false);
    Postcard(C::Kesh, P::KeshsSanctuary, PostcardData::PostCardState::None, false);
    view->SetView(BoardGameView::BoardGameSubView::Reward);
    auto* rewards = static_cast<BoardGameRewardsView*>(view->rewardView.Get());
    app.StepFrames(3);
    // Waits on the page's own state instead of a fixed number of frames, because the picture
    // should show the cards after the reveal has ended.
    app.RunUntil([&] { return !rewards->Revealing(); }, 200);
    app.StepFrames(10);
    Save("boardgame_rewards.png");

    rewards->LootBoxRows[0]->cardBtnList[1]->onClick.Invoke();
    app.StepFrames(30);
    Save("boardgame_postcard.png");
    // The button press above must have opened the postcard view; the assertion stops the test
    // before a null card is used.
    auto* card = Top<BoardGamePostcardView>();
    ASSERT_NE(card, nullptr);
    card->FlipBtn->onClick.Invoke();
    app.StepFrames(5);
    Save("boardgame_postcard_back.png");
    card->DismissBtn->onClick.Invoke();
    app.StepFrames(30);
    // Confirms whatever dialogs are still open after the postcard is dismissed, so that none
    // covers the gallery picture.
    for (auto* dialog : Dialogs())
        dialog->greenButton0->onClick.Invoke();
    app.StepFrames(30);

    view->SetView(BoardGameView::BoardGameSubView::Gallery);
    app.StepFrames(10);
    Save("boardgame_gallery.png");
    // Returns to the intro page so that the following dialogs are drawn over it and not over the
    // gallery.
    view->SetView(BoardGameView::BoardGameSubView::Intro);

    auto* opponents = BoardGameOpponentDialog::Show([](const std::vector<BoardGameCharacter>&) {});
    ASSERT_NE(opponents, nullptr);
    // The picture is wanted once the roulette has settled on its picks, so the wait is for that
    // state. Confirming then closes the step before the avatar dialog opens.
    app.RunUntil([&] { return opponents->State() == BoardGameOpponentDialog::RouletteState::HighlightPicked; }, 900);
    Save("boardgame_opponents.png");
    opponents->confirmButton->onClick.Invoke();
    app.StepFrames(30);

    auto* avatars = BoardGameAvatarDialog::Show(BoardGameAvatarType::Tirelle, {});
    ASSERT_NE(avatars, nullptr);
    app.StepFrames(40);
    Save("boardgame_avatar.png");
    avatars->confirmButton->onClick.Invoke();
    app.StepFrames(30);

    // Make only creates the dialog. Title, text, hearts and button are filled in before
    // ShowAnimated, so the dialog appears complete.
    auto* encounter = QVEncounterDialog::Make({}, {});
    ASSERT_NE(encounter, nullptr);
    encounter->Title("qv.game.dayenc.title", true);
    encounter->ConfigureDescriptionA("Kesh smiles at Ren in the Town Square.");
    encounter->DisplayHearts(2);
    encounter->ConfigureGreenButton0("OK");
    encounter->ShowAnimated({});
    app.StepFrames(40);
    Save("boardgame_encounter.png");
    encounter->greenButton0->onClick.Invoke();
    app.StepFrames(30);

    BoardGameResultsSummary summary;
    summary.win = true;
    // The winner's three places agree with the 3 hearts listed for the same character in the
    // summary below. The other two entries, 1 and 0, let the picture show a partial and an empty
    // score.
    summary.winning = BoardGamePlayer::HeartContainer{
        C::Sabrel, 3, {{P::SabrelsCottage, true}, {P::TheFields, false}, {P::TheMarketplace, true}}};
    summary.hearts = {{C::Sabrel, 3}, {C::Kesh, 1}, {C::Dravo, 0}};
    BoardGameRandom stream(3);
    auto* results = BoardGameResultsView::Show(view, summary, stream);
    ASSERT_NE(results, nullptr);
    app.StepFrames(30);
    Save("boardgame_results.png");
    // Two presses lead from the results to the wheel: first continue, then the tap. The 60 frames
    // after them let the wheel come into view before its picture is taken.
    results->continueButton->onClick.Invoke();
    results->tapButton->onClick.Invoke();
    app.StepFrames(60);
    Save("boardgame_wheel.png");
    // The award follows the wheel by itself, so the test waits for the step to change and then
    // gives the postcard 30 more frames to settle.
    app.RunUntil([&] { return results->CurrentStep() == BoardGameResultsView::Step::Award; }, 400);
    app.StepFrames(30);
    Save("boardgame_postcardwin.png");
}

} // namespace

namespace {

// Two encounter scenes as the play page's stage draws them: Corvan in his mask at the Red
// Market by night, and Vilme in her wig meeting Kesh at the palace.
TEST_F(BoardGameScreenshotTest, EncounterStage) {
    auto* view = BoardGameView::Open();
    ASSERT_NE(view, nullptr);
    auto* play = static_cast<BoardGamePlayView*>(view->gameView.Get());
    ASSERT_NE(play, nullptr);
    // Switches the play page on directly, without starting a game, since only its stage is needed
    // here.
    play->gameObject().SetActive(true);
    auto* stage = play->stage.Get();
    ASSERT_NE(stage, nullptr);
    auto content = BoardGameEncounterContent::Load();
    using A = BoardGameAvatarType;
    using P = BoardGameNodePlace;
    const auto* corvan = content.DefaultLine(P::TheRedMarket, true, A::Corvan);
    ASSERT_NE(corvan, nullptr);
    const auto corvanLayers = content.PortraitSprites(corvan, A::Corvan, P::TheRedMarket, true);
    // The layer count checks the art selection in a way that a picture alone cannot: a missing
    // sprite fails the test instead of waiting to be noticed by eye.
    EXPECT_EQ(corvanLayers.size(), 2u) << "masked body and masked head";
    stage->Enter(content.PlaceBackground(P::TheRedMarket, true), corvanLayers, "Corvan", corvan->text, {});
    app.StepFrames(60);
    Save("boardgame_encounter_night.png");

    const auto* vilme = content.DefaultLine(P::ThePalace, true, A::Vilme);
    const auto* kesh = content.DefaultLine(P::ThePalace, true, A::Kesh);
    // Both lines are dereferenced or passed on below, so the test stops here if either is missing.
    ASSERT_TRUE(vilme && kesh);
    const auto vilmeLayers = content.PortraitSprites(vilme, A::Vilme, P::ThePalace, true);
    EXPECT_EQ(vilmeLayers.size(), 3u) << "body, the head drawn for the wig, the wig";
    // Meet takes both portraits but no spoken text, Kesh's layers first and Vilme's second. The
    // line is therefore given separately by Speak, once the two are on the stage.
    stage->Meet(content.PlaceBackground(P::ThePalace, false),
                content.PortraitSprites(kesh, A::Kesh, P::ThePalace, false), vilmeLayers, false, {});
    stage->Speak("Vilme", vilme->text, {});
    app.StepFrames(60);
    Save("boardgame_encounter_meeting.png");
}

} // namespace
