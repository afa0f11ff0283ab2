// Portraits on a stage: fades, instant expression swaps, moves, facing, dimming, replacing,
// and the Portrait command's waiting and fast forms.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "narrative/Character.h"
#include "narrative/Flowchart.h"
#include "narrative/IExecuteFast.h"
#include "narrative/Stage.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"
#include "ui/ImageGroup.h"

namespace {

using Tessel::Character;
using Tessel::DisplayType;
using Tessel::PortraitOptions;
using Tessel::Stage;

// Gives each test a fresh app and scene with nobody on the stage yet. The Start block is empty, so
// portraits change through the calls a test makes on the stage itself.
class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        objects = StoryTest::Build(StoryTest::SceneText(
            R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": []}])"));
        app.StepFrames(1);
        stage = objects.stages.at("Stage");
        kesh = objects.characters.at("Kesh");
        vilme = objects.characters.at("Vilme");
    }
    // Fills in a waiting show at the named position and resets done, so that one flag can serve
    // several shows in a test. The caller still has to pass the callback that sets it, and picks
    // portraits, durations and facing itself.
    PortraitOptions Show(Character* who, const char* to, bool& done) {
        PortraitOptions options(false);
        options.character = who;
        options.display = DisplayType::Show;
        options.toPosition = stage->GetPosition(to);
        options.waitUntilFinished = true;
        done = false;
        return options;
    }
    // Goes through the character's portrait group, so the tests call it after a portrait command
    // has run for that character.
    float Alpha(Character* who) { return who->State().group->CanvasGroup()->alpha; }

    // The app stands before the scene objects because members are built in this order and
    // destroyed in reverse: the app is there before SetUp builds the scene and outlives the
    // handles to it.
    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
    Stage* stage = nullptr;
    Character* kesh = nullptr;
    Character* vilme = nullptr;
};

TEST_F(StageTest, AFirstShowFadesInAndANewExpressionOfAShownCharacterSwapsAtOnce) {
    bool done = false;
    PortraitOptions first = Show(kesh, "Left", done);
    first.portraits = {"Assets/K.png"};
    first.fadeDuration = 0.5f;
    stage->RunPortraitCommand(first, [&] { done = true; });
    // Neither the callback nor the first step of the fade may come inside the call: the portrait
    // starts fully transparent.
    EXPECT_FALSE(done);
    EXPECT_EQ(Alpha(kesh), 0.0f);
    // 40 frames are about 0.67 seconds, enough for the half-second fade.
    app.StepFrames(40);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(Alpha(kesh), 1.0f);
    EXPECT_TRUE(kesh->State().onScreen);
    EXPECT_EQ(kesh->State().position, stage->GetPosition("left")); // names ignore case
    ASSERT_EQ(stage->charactersOnStage.size(), 1u);

    // Show sets done back to false, so the true below can come from the second callback alone. The
    // two-second fade is there to be ignored: no frame is stepped before the checks.
    PortraitOptions swap = Show(kesh, "Left", done);
    swap.portraits = {"Assets/K.png", "Assets/Face.png"};
    swap.fadeDuration = 2;
    stage->RunPortraitCommand(swap, [&] { done = true; });
    EXPECT_TRUE(done); // no wait for a fade that does not happen
    // The group holds one sprite for each layer in the list, so the second layer brings it from
    // one to two.
    EXPECT_EQ(kesh->State().group->Sprites().size(), 2u);
    EXPECT_EQ(kesh->State().portraits, swap.portraits);
    // Showing a character who is already on the stage must not list them a second time.
    EXPECT_EQ(stage->charactersOnStage.size(), 1u);
}

TEST_F(StageTest, PortraitsAndNamesMatchIgnoringCaseAndASpriteSearchByNameIsRefused) {
    struct Case {
        const char* name;
        bool found;
    };
    // An empty name finds nothing; it does not fall back to the first portrait.
    for (const Case& c : {Case{"Happy", true}, Case{"hAPPY", true}, Case{"", false}, Case{"Sad", false}}) {
        const Character::Portrait* portrait = kesh->GetPortrait(c.name);
        EXPECT_EQ(portrait != nullptr, c.found) << c.name;
        if (portrait) {
            EXPECT_EQ(portrait->layers, (std::vector<std::string>{"Assets/K.png"}));
        }
    }
    kesh->nameText = "Lady Kesh";
    EXPECT_TRUE(kesh->NameStartsWith("LADY")); // the name text
    EXPECT_TRUE(kesh->NameStartsWith("ke"));   // the object's name
    // The whole text must be a prefix: "kesh the" is longer than the object's name and does not
    // begin "Lady Kesh" either.
    EXPECT_FALSE(kesh->NameStartsWith("kesh the"));

    EXPECT_TRUE(kesh->GetPortraits("").empty());
    // This has to come before the search for "Happy": the log keeps its lines, so afterwards the
    // absence could no longer be checked.
    EXPECT_FALSE(app.Logs().Contains("Search for character sprite by name isn't supported"));
    EXPECT_TRUE(kesh->GetPortraits("Happy").empty());
    EXPECT_TRUE(app.Logs().Contains("Search for character sprite by name isn't supported"));

    // Only an empty portrait name is of use: the sprites stay, the character goes where told.
    stage->ShowPortrait(kesh, "happy");
    EXPECT_EQ(kesh->State().portraits, (std::vector<std::string>{"Assets/K.png"}));
    // The position is read back with no frame stepped, so the state holds where the character is
    // going, and "RIGHT" finds the same place as "Right".
    stage->Show(kesh, "", "left", "RIGHT");
    EXPECT_EQ(kesh->State().portraits, (std::vector<std::string>{"Assets/K.png"}));
    EXPECT_EQ(kesh->State().position, stage->GetPosition("Right"));
}

TEST_F(StageTest, AWaitingMoveEndsAfterTheLongerDurationAndOneEndOfFrame) {
    bool done = false;
    PortraitOptions options = Show(kesh, "Right", done);
    options.fromPosition = stage->GetPosition("Left");
    options.move = true;
    options.fadeDuration = 0.5f;
    options.moveDuration = 1.0f;
    stage->RunPortraitCommand(options, [&] { done = true; });
    // The wait follows the longer of the two durations, the one-second move. 59 frames are about
    // 0.983 seconds, so the callback is still due; the 60th completes the second. Waiting for the
    // fade alone would have ended near frame 30.
    app.StepFrames(59);
    EXPECT_FALSE(done);
    app.StepFrames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(kesh->State().group->rectTransform()->anchoredPosition().x,
              stage->GetPosition("Right")->anchoredPosition().x);
}

TEST_F(StageTest, FacingAgainstTheDrawnSideMirrorsThePortrait) {
    kesh->portraitsFace = Tessel::FacingDirection::Right;
    // The mirrored case comes first on purpose: the second pass then has to bring the scale back
    // from -1 to 1, and does not merely find the scale it started with. Both passes also show that
    // a null callback is accepted.
    for (const auto& [facing, scale] :
         {std::pair{Tessel::FacingDirection::Left, -1.0f}, std::pair{Tessel::FacingDirection::Right, 1.0f}}) {
        bool done = false;
        PortraitOptions options = Show(kesh, "Left", done);
        options.facing = facing;
        stage->RunPortraitCommand(options, nullptr);
        EXPECT_EQ(kesh->State().group->transform().localScale().x, scale);
    }
}

TEST_F(StageTest, DimmingTwiceStartsOneTweenAndReplaceTakesTheReplacedPlace) {
    bool done = false;
    PortraitOptions left = Show(kesh, "Left", done);
    left.fadeDuration = 0;
    stage->RunPortraitCommand(left, nullptr);
    app.StepFrames(1);
    // Counted after the zero-length show and one frame, so that the dimming calls are all that can
    // change the number.
    const int before = Engine::Tweens::TotalPlayingTweens();
    stage->SetDimmed(kesh, true);
    // Asking for the state already set must start nothing. If each call made its own tween, the
    // count would rise by two.
    stage->SetDimmed(kesh, true);
    EXPECT_EQ(Engine::Tweens::TotalPlayingTweens(), before + 1);

    // No position is given: Vilme has to take Left from Kesh. With a zero fade the exchange is
    // complete when the call returns, so no frame is stepped before the checks.
    PortraitOptions replace(false);
    replace.character = vilme;
    replace.replacedCharacter = kesh;
    replace.display = DisplayType::Replace;
    replace.fadeDuration = 0;
    stage->RunPortraitCommand(replace, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(vilme->State().position, stage->GetPosition("Left"));
    EXPECT_TRUE(vilme->State().onScreen);
    EXPECT_FALSE(kesh->State().onScreen);
    EXPECT_EQ(Alpha(kesh), 0.0f);
    EXPECT_EQ(stage->charactersOnStage, std::vector<Character*>{vilme});
}

TEST_F(StageTest, OperationsWithNothingToActOnCompleteAtOnce) {
    struct Case {
        const char* name;
        Character* character;
        DisplayType display;
    };
    // Each row lacks what its operation acts on: a character, a character to replace, or a
    // portrait on screen, since nobody has been shown in this fixture.
    const Case cases[] = {{"no character", nullptr, DisplayType::Show},
                          {"replace without a replaced one", vilme, DisplayType::Replace},
                          {"hide of a hidden one", kesh, DisplayType::Hide}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PortraitOptions options(true);
        options.character = c.character;
        options.display = c.display;
        options.waitUntilFinished = true;
        bool done = false;
        stage->RunPortraitCommand(options, [&] { done = true; });
        // The callback must come even though there is nothing to wait for: a command that waits on
        // it would otherwise hold its block for good.
        EXPECT_TRUE(done);
        EXPECT_TRUE(stage->charactersOnStage.empty());
    }
}

TEST(StageCommandTest, PortraitCommandsWaitWhenAskedAndControlStageHidesTheStage) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
              {"itemId": 2, "type": "Portrait", "character": "Kesh", "portraits": ["Happy"], "toPosition": "Right",
               "display": "Show", "useDefaultSettings": false, "fadeDuration": 1, "waitUntilFinished": true},
              {"itemId": 3, "type": "Portrait", "character": "Kesh", "display": "Hide"},
              {"itemId": 4, "type": "ControlStage", "display": "Hide", "useDefaultSettings": false, "fadeDuration": 0}]}])"));
    Character* kesh = objects.characters.at("Kesh");
    Stage* stage = objects.stages.at("Stage");
    // 30 frames are half of the one-second fade, so the block still waits in the first command and
    // the Hide after it has not run.
    app.StepFrames(30);
    EXPECT_TRUE(kesh->State().onScreen);
    // The command names the portrait "Happy"; the state holds the sprite paths that name stands
    // for.
    EXPECT_EQ(kesh->State().portraits, std::vector<std::string>{"Assets/K.png"});
    // At 70 frames in all the show has ended, and both Hide commands have run behind it.
    app.StepFrames(40);
    EXPECT_FALSE(kesh->State().onScreen);
    EXPECT_EQ(stage->Alpha(), 0.0f);
}

TEST(StageCommandTest, TheFastFormAppliesTheEndStateWithoutFadeOrWait) {
    // What a resumed chapter replays to restore its stage.
    Testing::HeadlessApp fresh;
    auto again = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": []},
            {"itemId": 5, "blockName": "Later", "commands": [
              {"itemId": 2, "type": "Portrait", "character": "Kesh", "portraits": ["Happy"], "toPosition": "Right",
               "display": "Show", "fadeDuration": 1, "waitUntilFinished": true}]}])"));
    fresh.StepFrames(1);
    // This block has no handler, so nothing but the fast call below runs its command.
    Tessel::Block& block = *again.flowchart->FindBlock("Later");
    block.CommandList().front()->AsExecuteFast()->ExecuteFast();
    Character* replayed = again.characters.at("Kesh");
    EXPECT_TRUE(replayed->State().onScreen);
    // Full alpha with no frame stepped since the call, although the command asks for a one-second
    // fade and a wait.
    EXPECT_EQ(replayed->State().group->CanvasGroup()->alpha, 1.0f);
    EXPECT_EQ(replayed->State().position, again.stages.at("Stage")->GetPosition("Right"));
}

} // namespace
