/*
 * Loads the main menu scene and walks the ways out of a screen and between tabs: the back key, the
 * header's back button, tab switches, shutdown and log-out. Results are read from the open dialogs
 * and from what the fixture's host recorded, such as calls, sounds and story tab actions. The
 * remembered tab is static in MenuScreenSetup, so it outlives a single menu and carries over to
 * the next one opened.
 */
#include "UiTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Input.h"
#include "ui/GameOverlay.h"
#include "ui/MenuScreenSetup.h"
#include "ui/UIMenuViewWithBack.h"

using namespace Talvorin;

namespace {

class NavigationTest : public UiTest::UiFixture {
protected:
    // The load is asynchronous, so frames have to pass before the scene's menu can be found as the
    // active one.
    void OpenMainMenu() {
        Engine::SceneManager::LoadSceneAsync("mainmenu");
        app.StepFrames(3);
        ASSERT_NE(MenuScreenSetup::Active(), nullptr);
    }
    void PressBack() {
        Engine::Input::FeedBack();
        app.StepFrames(1);
    }
};

TEST_F(NavigationTest, BackKeyOnTheMainMenuAsksToLeave) {
    OpenMainMenu();
    PressBack();
    ASSERT_EQ(Dialogs().size(), 1u);
    auto* dialog = Dialogs()[0];
    EXPECT_EQ(dialog->desc->text(), "Leave the game?");
    EXPECT_EQ(dialog->greenButton0Label->text(), "OK");
    EXPECT_EQ(dialog->redButton0Label->text(), "Cancel");

    PressBack(); // presses the red button
    app.StepFrames(1);
    EXPECT_TRUE(Dialogs().empty());
    EXPECT_TRUE(host->calls.empty());

    // The first question was cancelled without any host call, so this press opens a new one.
    // Accepting it must pause before it quits.
    PressBack();
    Dialogs().at(0)->greenButton0->Press();
    EXPECT_EQ(host->calls, (std::vector<std::string>{"pause", "quit"}));
}

// The return value of OnGoBack decides what the header does next: true ends the press here, false
// lets it go on to the main menu.
class BackView : public Engine::Cloneable<BackView, UIMenuViewWithBack> {
public:
    bool answer = true;
    int presses = 0;
    bool OnGoBack() override {
        ++presses;
        return answer;
    }
};

TEST_F(NavigationTest, HeaderBackServesTheRegisteredViewElseTheMainMenu) {
    OpenMainMenu();
    auto* overlay = GameOverlay::Instance();
    ASSERT_NE(overlay, nullptr);
    auto* object = Engine::GameObject::Create("Handler");
    auto& view = object->AddComponent<BackView>();
    int announced = 0;
    view.onBack.Subscribe([&](bool) { ++announced; });
    // From here on the view is the header's handler. The subscription above is already in place,
    // so no announcement can be missed.
    view.Initialize();
    EXPECT_TRUE(overlay->BackBtn->interactable());

    overlay->GoBack();
    EXPECT_EQ(view.presses, 1);
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(host->calls.empty());

    view.answer = false;
    // The view is asked again but declines, so the press falls through to the host's main menu
    // call.
    overlay->GoBack();
    EXPECT_EQ(host->calls, std::vector<std::string>{"mainmenu"});

    // Destroyed without shutting down: the slot lets go of it.
    Engine::Object::Destroy(object);
    app.StepFrames(1);
    EXPECT_EQ(overlay->BackButtonHandler(), nullptr);
    // With no handler left, the press goes straight to the main menu, which makes the second host
    // call.
    overlay->GoBack();
    EXPECT_EQ(host->calls.size(), 2u);
}

TEST_F(NavigationTest, TabsSwitchBehindAFadeAndAreRemembered) {
    OpenMainMenu();
    auto* menu = MenuScreenSetup::Active();
    EXPECT_EQ(menu->GetActiveMenuView(), MenuView::Story);
    // Opening the menu may have played sounds. Only the tab's click should be counted.
    host->sounds.clear();
    menu->navBar->GetButton(MenuView::Dailies)->toggle->SetIsOn(true);
    EXPECT_EQ(host->sounds, std::vector<std::string>{"buttonClick"});
    EXPECT_EQ(Engine::EventSystem::current(), nullptr); // touches ignored meanwhile
    app.StepFrames(12);                                 // 0.2 s: still the old tab
    EXPECT_EQ(menu->GetActiveMenuView(), MenuView::Story);
    // The view changes between frame 12 and frame 32 after the press, and touches are back by
    // frame 47, so input stays blocked beyond the switch itself.
    app.StepFrames(20);
    EXPECT_EQ(menu->GetActiveMenuView(), MenuView::Dailies);
    app.StepFrames(15);
    EXPECT_NE(Engine::EventSystem::current(), nullptr);

    // Shutdown writes the active tab to the static lastView, and the menu opened next starts from
    // it.
    menu->Shutdown();
    EXPECT_EQ(MenuScreenSetup::lastView, MenuView::Dailies);
    OpenMainMenu();
    EXPECT_EQ(MenuScreenSetup::Active()->GetActiveMenuView(), MenuView::Dailies);
}

TEST_F(NavigationTest, TabSwitchesLeavingAndLogOutReachTheStoryTabsMemory) {
    OpenMainMenu();
    auto* menu = MenuScreenSetup::Active();
    // The story tab's memory is cleared as soon as a switch is asked for, before any frame of the
    // fade. The 40 frames that follow let the fade finish before the next switch.
    menu->SetMenuView(MenuView::Dailies, nullptr, std::nullopt);
    EXPECT_EQ(host->storyTab, std::vector<std::string>{"clear"});
    app.StepFrames(40);
    menu->SetMenuView(MenuView::Story, nullptr, std::nullopt);
    app.StepFrames(40);
    ASSERT_EQ(menu->GetActiveMenuView(), MenuView::Story);
    menu->Shutdown(); // leaving from the story tab keeps its sub-view
    EXPECT_EQ(host->storyTab, (std::vector<std::string>{"clear", "clear", "save"}));

    // Both statics are set to something other than their reset state, so the checks below can only
    // pass if Reset changed them.
    MenuScreenSetup::lastView = MenuView::Community;
    MenuScreenSetup::SetLastViewOverride(MenuView::Dailies);
    MenuScreenSetup::Reset(); // log-out
    EXPECT_EQ(host->storyTab.back(), "reset");
    EXPECT_EQ(MenuScreenSetup::lastView, MenuView::Story);
    EXPECT_FALSE(MenuScreenSetup::lastViewOverride.has_value());
}

} // namespace
