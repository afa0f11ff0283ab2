/*
 * Opens the board game's screens over a main menu and records each music start and sound that
 * reaches SFXManager's playback as a line of text in calls. The tests compare those lines with the
 * clips named by BoardGameData, both for order and for repeats. A game is started by OpenGame and
 * moved along by Tap, which acts as the human until the view holds a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boardgame/BoardGameData.h"
#include "boardgame/BoardGameEncounterStage.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameSound.h"
#include "boardgame/BoardGameView.h"
#include "boardgame/QVSpinnerDialog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "foundation/Seam.h"
#include "tests/boardgame/BoardGameScreenFixture.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "ui/MenuScreenSetup.h"
#include "ui/ModalDialog.h"
#include "ui/SFXManager.h"
#include "ui/SFXSourceListener.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

constexpr const char* kTheme = "Assets/Audio/Music/MainMenuTheme.wav";

class NoPages final : public IBoardGamePages {
public:
    // Calls back before it returns, so a caller has its opponents at once and no page needs to be
    // tapped.
    bool ChooseOpponents(BoardGameView&, std::function<void(std::vector<BoardGameCharacter>)> onChosen) override {
        onChosen(kOpponents);
        return true;
    }
    bool ShowResults(BoardGameView&, const GameResult&) override { return false; }
};

// Every music switch and sound of the board game, in order, with the main menu behind it.
class BoardGameSoundTest : public ScreenFixture<> {
protected:
    void SetUp() override {
        // The base fixture goes first, because the save and the app used below come from it.
        ScreenFixture::SetUp();
        BoardGameView::Pages().Set(std::make_shared<NoPages>());
        BoardGamePlayView::SetFixedSeed(7);
        auto& flags = appSave->GetBoardGameSaveData().mQVFileData;
        flags.showedGoals = flags.showedPowerupGifted = flags.showedSivvelInfo = flags.showedNightMode = true;
        flags.showedBadMoveInfo = true;
        SFXManager::Playback playback;
        playback.playMusic = [this](const std::string& clip, bool loop, float fade, float start) {
            // std::to_string prints floats with six decimals, so a fade of 2 reads "2.000000".
            // Loop has to build exactly the same text, or no expectation matches.
            calls.push_back("music " + clip + (loop ? " loop" : " once") + " fade " + std::to_string(fade) + " at " +
                            std::to_string(start));
        };
        playback.playSound = [this](const std::string& clip, float) { calls.push_back("sound " + clip); };
        SFXManager::SetPlayback(playback);
        sound = &Engine::GameObject::Create("SFXManager")->AddComponent<SFXManager>();
        auto* bgm = Engine::GameObject::Create("BGM");
        music = &bgm->AddComponent<Engine::AudioSource>();
        // The night test reads the volume of this source after the view has closed.
        bgm->AddComponent<SFXSourceListener>().SetSourceCategory(-1, SFXSourceListener::Category::MUSIC);
        Engine::GameObject::Create("MainMenu")->AddComponent<MenuScreenSetup>().mainMenuTheme = kTheme;
        app->StepFrames(1);
    }
    void TearDown() override {
        // Pages, seed and playback are static and would carry over into the next test. The
        // playback lambdas also hold this fixture's pointer, so they have to go before the fixture
        // does.
        BoardGameView::Pages().Set(nullptr);
        BoardGamePlayView::SetFixedSeed(std::nullopt);
        SFXManager::SetPlayback({});
        ScreenFixture::TearDown();
    }
    BoardGamePlayView& OpenGame(BoardGameRules rules) {
        view = BoardGameView::Open();
        play = static_cast<BoardGamePlayView*>(view->gameView.Get());
        // The content is handed over before SetView switches to the game, so that the game runs on
        // the line board with the test's own rules.
        play->UseContent({LineBoard(), rules});
        view->SetView(BoardGameView::BoardGameSubView::Game);
        return *play;
    }
    void Tap() {
        // One call presses at most one thing, tried in the order spinner, stage, dialog, board
        // node. What lies over the board comes first, and when nothing accepts a tap the call does
        // nothing, so it can be repeated on every frame.
        auto* spinner = play->spinner.Get();
        if (spinner && spinner->IsOpen() && spinner->tapButton->interactable()) {
            spinner->tapButton->Press();
            return;
        }
        if (play->stage && play->stage->WaitingForTap()) {
            play->stage->continueButton->Press();
            return;
        }
        for (auto* child : host.dialogs->children()) {
            auto* dialog = child->GetComponent<ModalDialog>();
            // A closed dialog may still be among the children while its destruction is pending.
            // Pressing it would use up the tap without moving the game on.
            if (dialog && !child->IsDestroyPending() && child->activeSelf() && dialog->greenButton0 &&
                dialog->greenButton0->interactable() && dialog->greenButton0->gameObject().activeInHierarchy()) {
                dialog->greenButton0->Press();
                return;
            }
        }
        if (auto nodes = play->TappableNodes(); !nodes.empty()) {
            nodes.front()->Press();
        }
    }
    // Every music start, repeats included: the same loop started twice restarts it.
    std::vector<std::string> Music() const {
        std::vector<std::string> out;
        for (const auto& call : calls) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // cheap prefix test.
            if (call.rfind("music ", 0) == 0) {
                out.push_back(call);
            }
        }
        return out;
    }
    bool Played(const std::string& clip) const {
        return std::find(calls.begin(), calls.end(), "sound " + clip) != calls.end();
    }

    std::vector<std::string> calls;
    SFXManager* sound = nullptr;
    Engine::AudioSource* music = nullptr;
    BoardGameView* view = nullptr;
    BoardGamePlayView* play = nullptr;
    // Supplies the expected clip names, so the tests keep up with the data when a clip changes.
    const BoardGameData data;
};

std::string Loop(const std::string& clip, const char* fade = "0.000000") {
    return "music " + clip + " loop fade " + fade + " at 0.000000";
}

TEST_F(BoardGameSoundTest, ATappedThroughGamePlaysIntroDayNightAndOutroWithItsEffects) {
    auto rules = LineRules();
    // LineRules plays two rounds. Night at round 1 leaves time for the day music before it, so
    // both loops are heard.
    rules.nightStartRound = 1;
    OpenGame(rules);
    ASSERT_TRUE(app->RunUntil(
        [&] {
            // The condition doubles as the player: each time it is checked it taps once, until the
            // game's result arrives or the limit of 20000 is reached.
            Tap();
            return view->lastResult.has_value();
        },
        20000));
    // Gives the view time to return to the landing page, whose intro is the fifth expected entry.
    app->StepFrames(2);
    const std::vector<std::string> expected = {Loop(data.introClip), Loop(data.playClip),
                                               Loop(data.nightClip, "2.000000"), Loop(data.endingClip),
                                               Loop(data.introClip)};
    EXPECT_EQ(Music(), expected) << "landing page, start, night, end, back on the landing page";
    for (const auto& clip : {data.worldturnClip, data.movespinClip, data.spacetapClip}) {
        EXPECT_TRUE(Played(clip)) << clip;
    }
    const auto night = std::find(calls.begin(), calls.end(), Loop(data.nightClip, "2.000000"));
    // std::prev must not be used on begin(), so this has to stop the test before the line below.
    ASSERT_NE(night, calls.begin());
    EXPECT_EQ(*std::prev(night), "sound " + data.worldturnClip) << "the world turns as the night music fades in";
}

TEST_F(BoardGameSoundTest, OpeningTheShellAndComingBackToTheLandingPageStartTheIntroOnceEach) {
    // Drops anything recorded during SetUp, which already ran a frame with the main menu in place.
    calls.clear();
    view = BoardGameView::Open();
    ASSERT_NE(view, nullptr);
    app->StepFrames(2);
    EXPECT_EQ(Music(), std::vector<std::string>{Loop(data.introClip)});
    view->SetView(BoardGameView::BoardGameSubView::Gallery);
    // Cleared again after the gallery opens, so that just the music started by going back is
    // counted.
    calls.clear();
    ASSERT_TRUE(view->Back());
    app->StepFrames(1);
    EXPECT_EQ(Music(), std::vector<std::string>{Loop(data.introClip)});
}

TEST_F(BoardGameSoundTest, LeavingDuringTheNightBringsTheMenuThemeBackAtFullVolume) {
    auto rules = LineRules();
    // With night at round 0 the page reaches its night look without a single tap.
    rules.nightStartRound = 0;
    auto& page = OpenGame(rules);
    ASSERT_TRUE(app->RunUntil([&] { return page.IsNightLook(); }, 600));
    ASSERT_EQ(Music().back(), Loop(data.nightClip, "2.000000"));
    // A quarter volume, set without a fade, makes sure that the 1.0 expected below is restored by
    // closing and is not merely left over.
    sound->SetMusicVolume(0.25f, 0.0f);
    host.music.clear();
    view->Close();
    app->StepFrames(1);
    EXPECT_EQ(host.music, std::vector<std::string>{kTheme});
    EXPECT_FLOAT_EQ(music->volume(), 1.0f);
}

TEST_F(BoardGameSoundTest, AMissingClipIsSilenceAndTheGameGoesOn) {
    sound->SetMusicVolume(1.0f, 0.0f);
    // Cleared after the volume call, so that the check covers the two empty clips alone.
    calls.clear();
    BoardGameSound::Music("");
    BoardGameSound::Effect("");
    EXPECT_TRUE(calls.empty());
    // An Audio number that has no clip gives an empty name, which is the silent case tested just
    // above.
    EXPECT_TRUE(BoardGameData{}.GetClip(static_cast<BoardGameData::Audio>(9)).empty());
}

} // namespace
