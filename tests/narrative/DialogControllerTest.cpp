// The code-driven dialogue stage: cancelled requests never call back, text arrays, name and
// pronoun placeholders, views and portrait moves.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "narrative/Character.h"
#include "narrative/DialogController.h"
#include "narrative/SayDialog.h"
#include "narrative/Stage.h"
#include "narrative/StoryServices.h"
#include "narrative/View.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::DialogController;
using Position = DialogController::StagePosition;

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
    void TapThrough() {
        for (int i = 0; i < 600 && !Say().writer.IsWaitingForInput(); ++i)
            app.StepFrames(1);
        Say().NextLine();
        app.StepFrames(1);
    }

    Testing::HeadlessApp app;
    Tessel::SceneObjects objects;
    DialogController* controller = nullptr;
};

TEST_F(DialogControllerTest, ACancelledSayNeverCallsBackEvenWhenTheLineFinishes) {
    int done = 0;
    controller->Say(nullptr, "Hello", [&] { ++done; });
    controller->StopSayDialog();
    controller->Say(nullptr, "Again", [&] { done += 10; });
    TapThrough();
    EXPECT_EQ(done, 10);
}

TEST_F(DialogControllerTest, ATextArrayTellsEachEntryAndTheEndOnce) {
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
    EXPECT_EQ(ends, 1);
}

TEST_F(DialogControllerTest, PlaceholdersTakeTheNameAndPronounAndViewsLineUp) {
    Tessel::StoryServices services;
    services.playerName = [] { return std::string("Ada"); };
    services.pronounSet = [] { return Talvorin::PronounSet::SheHer; };
    Tessel::StoryServices::Set(services);
    EXPECT_EQ(DialogController::SubstituteName("{$nombre} and {$gender}"), "Ada and her");

    const Tessel::View& road = *objects.views.at("Road");
    Tessel::View* first = controller->LoadView(road, "A");
    EXPECT_EQ(controller->LoadView(road, "A"), first);
    controller->LoadView(road, "B");
    controller->LoadView(road, "C");
    std::vector<float> xs;
    for (const Tessel::View* view : controller->LoadedViews())
        xs.push_back(view->transform().localPosition().x);
    EXPECT_EQ(xs, (std::vector<float>{8, 16, 24}));
}

TEST_F(DialogControllerTest, APortraitMovesOnlyBetweenTwoPositionsAndSoftCloseForgetsIt) {
    Tessel::Character* kesh = objects.characters.at("Kesh");
    bool done = false;
    controller->PortraitShow(
        kesh, {"Assets/K.png"}, 0, 0, Position::Middle, Position::Middle, [&] { done = true; }, false);
    EXPECT_TRUE(done);
    EXPECT_EQ(kesh->State().position, controller->GetStagePosition(Position::Middle));
    controller->PortraitShow(kesh, {}, 0, 0.5f, Position::Left, Position::Right, nullptr, false);
    EXPECT_EQ(kesh->State().position, controller->GetStagePosition(Position::Right));
    int late = 0;
    controller->PortraitHide(
        kesh, 1, 0, Position::None, [&] { ++late; }, true);
    controller->SoftClose();
    app.StepFrames(90);
    EXPECT_EQ(late, 0);
}

} // namespace
