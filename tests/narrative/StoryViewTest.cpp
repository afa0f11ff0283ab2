// The story's view mirrors the dialogs: the line with its speaker, the options in display
// order with their prices and grey look, and presses that go back to the dialogs.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "narrative/Flowchart.h"
#include "narrative/MenuDialog.h"
#include "narrative/SayDialog.h"
#include "narrative/StoryServices.h"
#include "narrative/StoryView.h"
#include "narrative/commands/Menu.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

TEST(StoryViewTest, TheViewShowsTheLineAndOptionsAndItsButtonsPickAndTap) {
    Testing::HeadlessApp app;
    Tessel::MenuDialog::Services services;
    // Every tier costs 15, so the "15" checked below must come from this service and cannot be the
    // scene's pricingTier of 2.
    services.costOfTier = [](std::int32_t) { return 15; };
    Tessel::MenuDialog::SetServices(services);
    auto objects = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
              {"itemId": 2, "type": "Say", "character": "Kesh", "storyText": "Hi"},
              {"itemId": 3, "type": "Menu", "text": "Go", "targetBlock": "After"},
              {"itemId": 4, "type": "JuicyMenu", "text": "Pay", "targetBlock": "After", "pricingTier": 2},
              {"itemId": 5, "type": "Menu", "text": "Locked", "targetBlock": "After", "interactable": false}]},
            {"itemId": 10, "blockName": "After", "commands": []}])"));
    // Registration comes first because Instantiate asks for the view by its template path.
    Tessel::StoryView::Register();
    auto* view = Engine::Templates::Instantiate(Tessel::StoryView::kTemplatePath)->GetComponent<Tessel::StoryView>();
    ASSERT_NE(view, nullptr);
    // Leaves time for the line to be written and its group to appear. The alpha check asks for
    // more than 0, so a fade still under way passes too.
    app.StepFrames(30);
    EXPECT_EQ(view->nameLabel->text(), "Kesh");
    EXPECT_EQ(view->storyLabel->text(), "Hi");
    EXPECT_GT(view->sayGroup->alpha, 0.0f);
    // The menu commands come after the line in the block, so no option may show while the line
    // waits for its tap.
    EXPECT_FALSE(view->options[0].button->gameObject().activeSelf());

    view->sayButton->Press(); // the tap moves the line on
    app.StepFrames(2);
    // Slot 2 takes the last of the three options. Asserting it first stops the test before it
    // reads labels that were never filled.
    ASSERT_TRUE(view->options[2].button->gameObject().activeSelf());
    EXPECT_EQ(view->options[0].label->text(), "Go");
    EXPECT_EQ(view->options[1].cost->text(), "15");
    // An option without a price gets an empty cost text, not a zero.
    EXPECT_EQ(view->options[2].cost->text(), "");
    EXPECT_FALSE(view->options[2].button->interactable()); // and drawn grey
    // Three options fill slots 0 to 2, so the fourth button has to stay hidden.
    EXPECT_FALSE(view->options[3].button->gameObject().activeSelf());

    view->options[0].button->Press();
    app.StepFrames(2);
    // Exactly 1 shows that a single press picks the option once and does not start the target
    // block twice.
    EXPECT_EQ(objects.flowchart->FindBlock("After")->GetExecutionCount(), 1);
    EXPECT_FALSE(view->options[0].button->gameObject().activeSelf());
}

TEST(StoryViewTest, ASkinnedOptionSwapsItsStatePicturesAndAPlainOneGetsTheButtonsOwnBack) {
    Testing::HeadlessApp app;
    std::vector<std::string> loaded;
    Tessel::StoryServices services;
    // Records the path and returns a new sprite each time, so a loaded picture can never be the
    // same object as the button's own. The comparisons by pointer below depend on that.
    services.loadSprite = [&loaded](const std::string& path) {
        loaded.push_back(path);
        return std::make_shared<Engine::Sprite>();
    };
    Tessel::StoryServices::Set(services);
    auto objects = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
              {"itemId": 3, "type": "SkinnedMenu", "text": "Leave", "targetBlock": "Next",
               "skinnedBackground": "Assets/Skin.png", "skinnedPressedSprite": "Assets/Pressed.png"}]},
            {"itemId": 10, "blockName": "Next", "commands": [
              {"itemId": 11, "type": "Menu", "text": "Stay", "targetBlock": "Next"}]}])"));
    Tessel::StoryView::Register();
    auto* view = Engine::Templates::Instantiate(Tessel::StoryView::kTemplatePath)->GetComponent<Tessel::StoryView>();
    Engine::Button& button = *view->options[0].button;
    // The button's own look is read before any frame is stepped, while no option has reached the
    // view yet. Read later, it would already be the skin.
    const auto ownBackground = view->options[0].image->sprite();
    const auto ownTransition = button.transition;
    app.StepFrames(2);
    ASSERT_TRUE(button.gameObject().activeSelf());
    // The background is loaded before the pressed picture, each once over both frames, and states
    // the scene does not name cause no load.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Assets/Skin.png", "Assets/Pressed.png"}));
    EXPECT_EQ(button.transition, Engine::Selectable::Transition::SpriteSwap);
    EXPECT_NE(button.spriteState.pressedSprite, nullptr);
    EXPECT_NE(view->options[0].image->sprite(), ownBackground);

    // Leads to "Next", whose plain option lands in the same slot 0 that the skinned one has just
    // left.
    button.Press();
    app.StepFrames(3);
    // Proves that the slot was refilled; without it the checks below could be looking at the old
    // option.
    ASSERT_EQ(view->options[0].label->text(), "Stay");
    // The swap transition has to be undone along with the pictures, or a plain option would still
    // react like the skinned one.
    EXPECT_EQ(button.transition, ownTransition);
    EXPECT_EQ(button.spriteState.pressedSprite, nullptr);
    EXPECT_EQ(view->options[0].image->sprite(), ownBackground);
}

TEST(StoryViewTest, PricedOptionsShowCoinAndCostInDarkTextOnTheirOwnPicture) {
    Testing::HeadlessApp app;
    Tessel::MenuDialog::Services services;
    services.costOfTier = [](std::int32_t) { return 15; };
    // Commands 3 and 11 share tier 2, but 11 alone counts as free. The same kind of option is thus
    // seen once with a price and once without.
    services.isChoiceFree = [](Tessel::Menu& menu) { return menu.ItemId() == 11; };
    Tessel::MenuDialog::SetServices(services);
    Tessel::StoryView::Register();
    auto* view = Engine::Templates::Instantiate(Tessel::StoryView::kTemplatePath)->GetComponent<Tessel::StoryView>();
    const auto juicy = std::make_shared<Engine::Sprite>();
    const auto juicyPressed = std::make_shared<Engine::Sprite>();
    // Every slot gets the priced look, since which slot a priced option lands in depends on the
    // order of the menu commands. The sprites are later compared by identity, so they need no
    // content.
    for (auto& option : view->options) {
        option.juicyBackground = juicy;
        option.juicySpriteStates.pressedSprite = juicyPressed;
    }
    // Read before the scene is built, so it is the picture the button had before it showed any
    // option.
    const auto ownBackground = view->options[0].image->sprite();
    // The Call adds the options of "More" to the menu that "Start" began. Items 2, 3, 11 and 12
    // therefore fill slots 0 to 3, which uses all four buttons.
    auto objects = StoryTest::Build(StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0}, "commands": [
              {"itemId": 2, "type": "Menu", "text": "Go", "targetBlock": "After"},
              {"itemId": 3, "type": "JuicyMenu", "text": "Pay", "targetBlock": "After", "pricingTier": 2},
              {"itemId": 4, "type": "Call", "targetBlock": "More"}]},
            {"itemId": 10, "blockName": "More", "commands": [
              {"itemId": 11, "type": "JuicyMenu", "text": "Paid before", "targetBlock": "After", "pricingTier": 2},
              {"itemId": 12, "type": "SkinnedMenu", "text": "Skin", "targetBlock": "After", "skinnedTextColor": "#ff0000"}]},
            {"itemId": 20, "blockName": "After", "commands": []}])"));
    app.StepFrames(2);

    // The coin and the dark look are separate flags because a priced option that is free this time
    // keeps its look but loses coin and cost.
    struct Case {
        const char* text;
        bool withIcon;  // the text-with-icon, the cost and the coin shown
        bool juicyLook; // dark text, the priced picture and state pictures
        Engine::Color color;
    };
    // The order is the slot order, as the loop uses the index for both. For example, index 2 is
    // "Paid before", from item 11: no coin, yet black text on the priced picture.
    const Case cases[] = {
        {"Go", false, false, Engine::Color::White()},
        {"Pay", true, true, Engine::Color::Black()},
        {"Paid before", false, true, Engine::Color::Black()},
        {"Skin", false, false, Engine::Color::Red()},
    };
    for (std::size_t slot = 0; slot < std::size(cases); ++slot) {
        const Case& c = cases[slot];
        SCOPED_TRACE(c.text);
        const Tessel::StoryView::OptionButton& button = view->options[slot];
        ASSERT_TRUE(button.button->gameObject().activeSelf());
        // A button has two labels for its text and shows one of them. For "Pay" that is
        // labelWithIcon, and the plain label must be hidden.
        const Engine::TextLabel& shown = c.withIcon ? *button.labelWithIcon : *button.label;
        const Engine::TextLabel& other = c.withIcon ? *button.label : *button.labelWithIcon;
        EXPECT_TRUE(shown.gameObject().activeSelf());
        EXPECT_FALSE(other.gameObject().activeSelf());
        EXPECT_EQ(shown.text(), c.text);
        EXPECT_EQ(shown.color(), c.color);
        EXPECT_EQ(button.cost->gameObject().activeSelf(), c.withIcon);
        EXPECT_EQ(button.icon->gameObject().activeSelf(), c.withIcon);
        // Where the cost is hidden its text must be empty as well, so no earlier price is left in
        // it.
        EXPECT_EQ(button.cost->text(), c.withIcon ? "15" : "");
        EXPECT_EQ(button.cost->color(), Engine::Color::Black());
        // Comparing the result with the flag tests both directions: "Pay" must have the priced
        // picture, and "Go" must not.
        EXPECT_EQ(button.image->sprite() == juicy, c.juicyLook);
        EXPECT_EQ(button.button->spriteState.pressedSprite == juicyPressed, c.juicyLook);
    }

    // A plain option after a priced one in the same slot gets the button's own look back.
    view->options[0].button->Press();
    // "After" has no commands, so after the pick the slots are free for the options added by hand.
    app.StepFrames(2);
    // Two options are added because the slot under test is 1, which held "Pay"; "Plain" just takes
    // slot 0 so that "Again" lands there.
    Tessel::MenuDialog::GetMenuDialog()->AddOption("Plain", true, false, nullptr, nullptr);
    Tessel::MenuDialog::GetMenuDialog()->AddOption("Again", true, false, nullptr, nullptr);
    app.StepFrames(1);
    const Tessel::StoryView::OptionButton& reused = view->options[1];
    ASSERT_TRUE(reused.button->gameObject().activeSelf());
    EXPECT_EQ(reused.label->text(), "Again");
    EXPECT_EQ(reused.label->color(), Engine::Color::White());
    EXPECT_FALSE(reused.icon->gameObject().activeSelf());
    EXPECT_EQ(reused.image->sprite(), ownBackground);
    // Null again, as the priced pressed picture would otherwise flash up on a plain option.
    EXPECT_EQ(reused.button->spriteState.pressedSprite, nullptr);
}

} // namespace
