// The code-driven dialogue stage: cancelled requests never call back, text arrays, name and
// pronoun placeholders, views and portrait moves.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/FullScreenFade.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/CameraManager.h"
#include "narrative/Character.h"
#include "narrative/DialogController.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "narrative/StoryServices.h"
#include "narrative/View.h"
#include "narrative/commands/ScreenFadePicture.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::DialogController;
using Position = DialogController::StagePosition;

// Runs the stage from code on the dialogs, stage and characters of a built scene whose block has
// no commands, so nothing else speaks or moves the camera.
class DialogControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        objects = StoryTest::Build(StoryTest::SceneText(
            R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted"}, "commands": []}])"));
        objects.stages.at("Stage")->AddPosition("Middle", {0, 0});
        controller = &Engine::GameObject::Create("Dialogue")->AddComponent<DialogController>();
        controller->sayDialog = objects.sayDialogs.at("SayDialog");
        controller->menuDialog = objects.menuDialogs.at("MenuDialog");
        controller->stageDialog = objects.stages.at("Stage");
        app.StepFrames(1);
    }
    Tessel::SayDialog& Say() { return *controller->sayDialog; }
    // Waits until the line is written out and then taps once. The limit of 600 frames, ten
    // seconds, keeps a line that never waits from hanging the test. The frame after the tap lets
    // the line's end reach its callback.
    void TapThrough() {
        for (int i = 0; i < 600 && !Say().writer.IsWaitingForInput(); ++i)
            app.StepFrames(1);
        Say().NextLine();
        app.StepFrames(1);
    }

    // Declared first, so it is there before the scene is built and goes away last.
    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
    DialogController* controller = nullptr;
};

TEST_F(DialogControllerTest, ACancelledSayNeverCallsBackEvenWhenTheLineFinishes) {
    int done = 0;
    controller->Say(nullptr, "Hello", [&] { ++done; });
    controller->StopSayDialog();
    // Adds 10 where the cancelled request would add 1, so the sum tells the callbacks apart: 10 is
    // the second alone, 11 would be both.
    controller->Say(nullptr, "Again", [&] { done += 10; });
    TapThrough();
    EXPECT_EQ(done, 10);
}

TEST_F(DialogControllerTest, ATextArrayTellsEachEntryAndTheEndOnce) {
    // Collects the indices in the order of the calls, so a skipped, repeated or misplaced entry
    // shows up.
    std::vector<std::size_t> entries;
    int ends = 0;
    controller->SayTextArray(
        nullptr, {"One", "Two", "Three"}, 0, [&] { ++ends; }, [&](std::size_t i) { entries.push_back(i); }, false,
        false);
    for (int line = 0; line < 3; ++line) {
        for (int i = 0; i < 600 && !Say().writer.IsWaitingForInput(); ++i)
            app.StepFrames(1);
        EXPECT_TRUE(Say().writer.IsWaitingForInput()) << line; // every entry waits for its tap
        Say().NextLine();
        app.StepFrames(1);
    }
    EXPECT_EQ(entries, (std::vector<std::size_t>{0, 1, 2}));
    // One end for the whole array, not one for each entry.
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogControllerTest, PlaceholdersTakeTheNameAndPronounAndViewsLineUp) {
    Tessel::StoryServices services;
    services.playerName = [] { return std::string("Ada"); };
    // The pronoun set decides what {$gender} becomes: "her" for SheHer.
    services.pronounSet = [] { return Talvorin::PronounSet::SheHer; };
    Tessel::StoryServices::Set(services);
    EXPECT_EQ(DialogController::SubstituteName("{$nombre} and {$gender}"), "Ada and her");

    const Tessel::View& road = *objects.views.at("Road");
    Tessel::View* first = controller->LoadView(road, "A");
    // The same name gives back the view already loaded. If it made another, there would be four
    // views below instead of three.
    EXPECT_EQ(controller->LoadView(road, "A"), first);
    controller->LoadView(road, "B");
    controller->LoadView(road, "C");
    std::vector<float> xs;
    for (const Tessel::View* view : controller->LoadedViews())
        xs.push_back(view->transform().localPosition().x);
    // Each new view is placed 8 further along x, in the order of loading.
    EXPECT_EQ(xs, (std::vector<float>{8, 16, 24}));
}

TEST_F(DialogControllerTest, APortraitMovesOnlyBetweenTwoPositionsAndSoftCloseForgetsIt) {
    Tessel::Character* kesh = objects.characters.at("Kesh");
    bool done = false;
    // With the same position twice and no time to take, there is nothing to wait for: the callback
    // has run by the time the call returns.
    controller->PortraitShow(
        kesh, {"Assets/K.png"}, 0, 0, Position::Middle, Position::Middle, [&] { done = true; }, false);
    EXPECT_TRUE(done);
    EXPECT_EQ(kesh->State().position, controller->GetStagePosition(Position::Middle));
    controller->PortraitShow(kesh, {}, 0, 0.5f, Position::Left, Position::Right, nullptr, false);
    // The state holds the new position at once, without waiting for the move to play out.
    EXPECT_EQ(kesh->State().position, controller->GetStagePosition(Position::Right));
    int late = 0;
    controller->PortraitHide(
        kesh, 1, 0, Position::None, [&] { ++late; }, true);
    // Forgets the hide that is still running, so its callback must stay silent. The 90 frames
    // after it give a forgotten callback time to show itself.
    controller->SoftClose();
    app.StepFrames(90);
    EXPECT_EQ(late, 0);
}

// SayText takes the line by its field names, so a struct of the same shape will do here. The order
// of the fields matters to the braced line in the test below.
struct TarotLine { // the fields of the tarot subsystem's line record
    std::string text0, text1, text2;
    std::string expression;
    bool isGendered = false;
    bool useDynamicText = false;
    std::string dText0, dText1, dText2;
};

TEST_F(DialogControllerTest, ATarotLineSwapsTheExpressionFirstAndPicksItsText) {
    Tessel::StoryServices services;
    services.pronounSet = [] { return Talvorin::PronounSet::SheHer; };
    Tessel::StoryServices::Set(services);
    Tessel::Character* kesh = objects.characters.at("Kesh");
    // Starts with another picture, so that the swap to the "Happy" one can be seen.
    controller->PortraitShow(kesh, {"Assets/Other.png"}, 0, 0, Position::Middle, Position::Middle, nullptr, false);

    // useDynamicText picks the second set of texts and isGendered picks by pronoun within it;
    // SheHer takes the third, so the line says "dShe".
    TarotLine line{"they", "he", "she", "Happy", true, true, "dThey", "dHe", "dShe"};
    int done = 0;
    controller->SayText(kesh, line, [&] { ++done; });
    EXPECT_EQ(kesh->State().portraits, (std::vector<std::string>{"Assets/K.png"})); // before any frame
    TapThrough();
    EXPECT_EQ(Say().StoryText(), "dShe");
    EXPECT_EQ(done, 1);

    // Off stage the expression stays as it is; a plain line says its first text.
    Tessel::Character* vilme = objects.characters.at("Vilme");
    TarotLine plain;
    plain.text0 = "plain";
    plain.expression = "Happy";
    // A null callback is allowed: the line still runs to its end.
    controller->SayText(vilme, plain, nullptr);
    TapThrough();
    EXPECT_EQ(Say().StoryText(), "plain");
    // The expression must not bring a character on stage, so no portrait is recorded.
    EXPECT_TRUE(vilme->State().portraits.empty());
}

TEST_F(DialogControllerTest, AlphaToViewFadesTheViewsPictureAndACancelledOneStaysQuiet) {
    Tessel::View* road = objects.views.at("Road");
    // "Road" has no picture in the test scene, so it gets one to fade.
    auto& picture = road->gameObject().AddComponent<Engine::SpriteRenderer>();
    int done = 0;
    // With true the picture fades out. After 10 frames, a sixth of a second, it is partly gone;
    // after 40 it is past the 0.5 s and exactly at 0.
    controller->AlphaToView(road, 0.5f, true, [&] { ++done; });
    app.StepFrames(10);
    EXPECT_GT(picture.color.a, 0.0f);
    EXPECT_LT(picture.color.a, 1.0f);
    app.StepFrames(30);
    EXPECT_EQ(picture.color.a, 0.0f);
    EXPECT_EQ(done, 1);

    controller->AlphaToView(road, 0.5f, false, [&] { ++done; });
    // Cancels the fade back in before its first frame. The 60 frames that follow are twice its
    // length, and the count stays at 1.
    controller->SoftClose();
    app.StepFrames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(DialogControllerTest, ScreenFadesGoThroughItsOwnBlackPictureEvenAfterAWhiteFlash) {
    const auto own = controller->fadeToBlackTexture;
    ASSERT_TRUE(own);
    // 32 by 32 pixels of four bytes each; the first one is checked to be opaque black.
    ASSERT_EQ(own->Pixels().size(), 32u * 32u * 4u);
    EXPECT_EQ((std::vector<std::uint8_t>(own->Pixels().begin(), own->Pixels().begin() + 4)),
              (std::vector<std::uint8_t>{0, 0, 0, 255}));

    // The screen fade is shared, so another user's colour may still be in it when the stage begins
    // a fade of its own.
    Tessel::UseScreenFadePicture(Engine::Color::White(), {}); // what a {flash} leaves in the shared fade
    controller->FadeToView(objects.views.at("Road"), 1, true, nullptr);
    const auto* picture =
        Engine::FullScreenFade::Instance().gameObject().GetComponentInChildren<Engine::RawImage>(true);
    ASSERT_NE(picture, nullptr);
    // Compares the texture itself and not its colour: it has to be the stage's own.
    EXPECT_EQ(picture->texture(), own);
    EXPECT_EQ(Tessel::CameraManager::Instance().ScreenFadeTexture(), own);

    controller->Close();
    // The stage lets go of its texture on Close; the copy held in this test is a separate
    // reference.
    EXPECT_FALSE(controller->fadeToBlackTexture);
}

TEST_F(DialogControllerTest, TheCameraShakesTenTimesASecondDyingOutAtHome) {
    Engine::Transform& camera = Engine::Camera::main()->transform();
    // Home lies away from the origin, so a shake around 0, 0 or a return to it would fail.
    camera.SetPosition({3, 1, -10});
    int done = 0;
    controller->ShakeCamera(1, 2, [&] { ++done; });
    float farthest = 0, late = 0;
    int turns = 0;
    Engine::Vector3 last = camera.position();
    // NAN means there is no direction to compare with yet, so the first frame can't count as a
    // turn.
    float lastAngle = NAN;
    for (int frame = 0; frame < 60; ++frame) {
        app.StepFrames(1);
        const Engine::Vector3 at = camera.position();
        const float off = std::hypot(at.x - 3, at.y - 1);
        farthest = std::max(farthest, off);
        // The last ten frames are measured apart from the rest, to show the shake dying out.
        if (frame >= 50)
            late = std::max(late, off);
        const float angle = std::atan2(at.y - last.y, at.x - last.x);
        // The remainder folds the difference into half a turn either way, so angles on both sides
        // of pi count as close: 3.141 and -3.141 differ by 6.282, which becomes about -0.001. The
        // 0.01 keeps roundings from counting as turns.
        if (!std::isnan(lastAngle) && std::abs(std::remainder(angle - lastAngle, 6.2831853f)) > 0.01f)
            ++turns;
        lastAngle = angle;
        last = at;
    }
    // Ten legs give nine changes of direction, and a leg that ends within a frame can add one in
    // between. A new direction at every frame would give nearly 60.
    EXPECT_GE(turns, 8); // a new direction at each of the ten legs, not at every frame
    EXPECT_LE(turns, 20);
    EXPECT_LE(farthest, 2.0f + 1e-4f);
    EXPECT_LT(late, 0.5f); // the last legs are small
    app.StepFrames(2);     // the frame times add up to a second only within a float's rounding
    // Compared exactly: the shake has to put the camera back on its start and not just near it, or
    // repeated shakes would make it drift.
    EXPECT_EQ(camera.position(), (Engine::Vector3{3, 1, -10}));
    EXPECT_EQ(done, 1);
}

} // namespace
