// The story's view mirrors the dialogs: the line with its speaker, the options in display
// order with their prices and grey look, and presses that go back to the dialogs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLabel.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/StoryView.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

TEST(StoryViewTest, TheViewShowsTheLineAndOptionsAndItsButtonsPickAndTap) {
    Testing::HeadlessApp app;
    Tessel::MenuDialog::Services services;
    services.costOfTier = [](std::int32_t) { return 15; };
    Tessel::MenuDialog::SetServices(services);
    auto objects = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
              {"itemId": 2, "type": "Say", "character": "Kesh", "storyText": "Hi"},
              {"itemId": 3, "type": "Menu", "text": "Go", "targetBlock": "After"},
              {"itemId": 4, "type": "JuicyMenu", "text": "Pay", "targetBlock": "After", "pricingTier": 2},
              {"itemId": 5, "type": "Menu", "text": "Locked", "targetBlock": "After", "interactable": false}]},
            {"itemId": 10, "blockName": "After", "commands": []}])"));
    Tessel::StoryView::Register();
    auto* view = Engine::Templates::Instantiate(Tessel::StoryView::kTemplatePath)->GetComponent<Tessel::StoryView>();
    ASSERT_NE(view, nullptr);
    app.StepFrames(30);
    EXPECT_EQ(view->nameLabel->text(), "Kesh");
    EXPECT_EQ(view->storyLabel->text(), "Hi");
    EXPECT_GT(view->sayGroup->alpha, 0.0f);
    EXPECT_FALSE(view->options[0].button->gameObject().activeSelf());

    view->sayButton->Press(); // the tap moves the line on
    app.StepFrames(2);
    ASSERT_TRUE(view->options[2].button->gameObject().activeSelf());
    EXPECT_EQ(view->options[0].label->text(), "Go");
    EXPECT_EQ(view->options[1].cost->text(), "15");
    EXPECT_EQ(view->options[2].cost->text(), "");
    EXPECT_FALSE(view->options[2].button->interactable()); // and drawn grey
    EXPECT_FALSE(view->options[3].button->gameObject().activeSelf());

    view->options[0].button->Press();
    app.StepFrames(2);
    EXPECT_EQ(objects.flowchart->FindBlock("After")->GetExecutionCount(), 1);
    EXPECT_FALSE(view->options[0].button->gameObject().activeSelf());
}

} // namespace
