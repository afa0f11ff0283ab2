/*
 * Builds the main-menu scene in code and registers it beside the overlay and the dialogs.
 * BuildMainMenu first makes sure that the shared objects exist, then creates the canvas, the three
 * tab views, the navigation bar and the fade image. MenuScreenSetup is added last and given
 * references to all of these; from then on it decides which view shows. The helpers above it
 * return references to components owned by the game objects they create.
 */
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "ui/AndroidBackButtonManager.h"
#include "ui/GameOverlay.h"
#include "ui/MainMenuTabs.h"
#include "ui/MenuScreenSetup.h"
#include "ui/StoryTabPage.h"
#include "ui/TooltipBubble.h"
#include "ui/UIAssetPaths.h"
#include "ui/UITemplates.h"

namespace Talvorin::UITemplates {

using namespace UITemplateKit;

namespace {

constexpr float kNavHeight = 210.0f;
constexpr float kHeaderHeight = 190.0f;

// A tab's view until its subsystem provides the real one: an empty page with its name.
UIMenuGroup& TabView(Engine::GameObject& area, const char* name, const char* captionKey) {
    auto* view = Fill(name, &area);
    auto& group = view->AddComponent<UIMenuGroup>();
    auto* card = Node("Card", view, {900, 260}, {0, 300});
    AddImage(*card, UIAssetPaths::kDialogPanel, Engine::Color(1, 1, 1, 0.9f));
    auto* label = Fill("Caption", card);
    AddLabel(*label, captionKey, 80, Engine::TextAlignment::Center, Engine::Color(1.0f, 0.9f, 0.65f));
    label->AddComponent<LocalizeUIText>();
    // Pages share the same area, so each is built hidden and waits for the menu to select it.
    view->SetActive(false);
    return group;
}

// The feature's own tab view when its template is registered.
UIMenuGroup& FeatureTab(Engine::GameObject& area, const char* templatePath, const char* name, const char* captionKey) {
    // A template is used only if its root object has a UIMenuGroup, because the menu needs the
    // result as a view. Otherwise the copy is destroyed, so that it does not stay behind under the
    // area, and the empty page takes its place. The caller gets a usable group either way.
    if (Engine::Templates::Contains(templatePath)) {
        if (auto* object = Engine::Templates::Instantiate(templatePath, &area)) {
            if (auto* group = object->GetComponent<UIMenuGroup>()) {
                object->SetActive(false);
                return *group;
            }
            Engine::Object::Destroy(object);
        }
    }
    return TabView(area, name, captionKey);
}

NavButton& Tab(Engine::GameObject& bar, Engine::ToggleGroup& group, MenuView view, const char* name,
               const char* labelKey, const char* icon) {
    // Builds one button of the bar. All tabs join the same toggle group, and the view stored in
    // the NavButton is what later tells the menu which page the toggle stands for.
    auto* object = Node(name, &bar, {300, 170});
    auto& background = AddImage(*object, UIAssetPaths::kTabButton, Engine::Color(0.75f, 0.7f, 0.85f));
    auto& toggle = object->AddComponent<Engine::Toggle>();
    toggle.targetGraphic = &background;
    toggle.SetGroup(&group);
    AddImage(*Node("Icon", object, {76, 76}, {0, 26}), icon);
    auto* label = Node("Label", object, {280, 56}, {0, -46});
    AddLabel(*label, labelKey, 40);
    label->AddComponent<LocalizeUIText>();
    auto* dot = Node("Alert", object, {36, 36});
    // The dot hangs on the button's upper right corner and is then moved 18 units left and 14
    // down: on a 300 by 170 button that point is 282, 156 from the lower left.
    Anchor(*dot->GetComponent<Engine::RectTransform>(), {1, 1}, {1, 1});
    dot->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-18, -14});
    auto& dotImage = AddImage(*dot, UIAssetPaths::kAlertDot);
    // Hidden at first; MenuScreenSetup::Start decides which tabs show an alert.
    dot->SetActive(false);
    auto& nav = object->AddComponent<NavButton>();
    nav.menuView = view;
    nav.alertSprite = &dotImage;
    nav.highlight = &background;
    nav.toggle = &toggle;
    return nav;
}

void BuildMainMenu(Engine::Scene&) {
    // Created only when none is current, so that building the menu again does not add a second
    // event system.
    if (!Engine::EventSystem::current())
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
    // The application manager's template normally brings these two.
    if (!GameOverlay::Instance()) {
        // Kept across scene loads, because the overlay serves other scenes too and must outlive
        // this menu.
        if (auto* overlay = Engine::Templates::Instantiate(GameOverlay::kTemplatePath))
            Engine::Object::DontDestroyOnLoad(overlay);
    }
    AndroidBackButtonManager::EnsureCreated();

    auto* canvasObject = Engine::GameObject::Create("MainMenu");
    Rect(*canvasObject);
    canvasObject->AddComponent<Engine::Canvas>();
    canvasObject->AddComponent<Engine::CanvasScaler>();
    AddImage(*Fill("Background", canvasObject), UIAssetPaths::kMainMenuBackground, Engine::Color(1, 1, 1));

    auto* root = Fill("MenuScreenSetup", canvasObject);
    auto* area = Fill("Views", root);
    auto& areaRect = *area->GetComponent<Engine::RectTransform>();
    // The area keeps clear of the bar below and the header above. Under a parent 1920 units high,
    // the views get 1920 - 210 - 190 = 1520 units.
    areaRect.SetOffsetMin({0, kNavHeight});
    areaRect.SetOffsetMax({0, -kHeaderHeight});
    UIMenuGroup* storyPage = StoryTabPage::Build(*area);
    // StoryTabPage may return null; the empty page then stands in, so that the story tab still has
    // a view to open.
    auto& story = storyPage ? *storyPage : TabView(*area, "StoryView", "app.tab.story");
    auto& dailies = FeatureTab(*area, MainMenuTabs::kDailiesTabTemplate, "DailiesView", "app.tab.dailies");
    auto& community = FeatureTab(*area, MainMenuTabs::kCommunityTabTemplate, "CommunityView", "app.tab.community");

    // The width of 0 is relative to the anchors set below, which run from the left edge to the
    // right, so the bar spans the full width. With its pivot at the bottom it rises 210 units from
    // the lower edge.
    auto* bar = Node("NavBar", root, {0, kNavHeight});
    auto& barRect = *bar->GetComponent<Engine::RectTransform>();
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetPivot({0.5f, 0});
    barRect.SetAnchoredPosition({0, 0});
    AddImage(*bar, UIAssetPaths::kHeaderBar);
    auto& navBar = bar->AddComponent<NavBar>();
    navBar.canvasGroup = &bar->AddComponent<Engine::CanvasGroup>();
    auto* row = Fill("Tabs", bar);
    auto& layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    // The bar's 210 units less 20 above and 20 below leave exactly the 170 of a tab's height.
    // Three tabs of 300 need 30 + 3 * 300 + 2 * 24 + 30 = 1008 units of width.
    layout.padding = {30, 30, 20, 20};
    layout.spacing = 24;
    auto& toggles = row->AddComponent<Engine::ToggleGroup>();
    // The order matters: the row lays the tabs out as they are created, and the tooltip bubbles
    // below find Dailies and Community as buttons 1 and 2.
    navBar.buttons.push_back(&Tab(*row, toggles, MenuView::Story, "Story", "app.tab.story", UIAssetPaths::kIconHeart));
    navBar.buttons.push_back(
        &Tab(*row, toggles, MenuView::Dailies, "Dailies", "app.tab.dailies", UIAssetPaths::kIconCoin));
    navBar.buttons.push_back(
        &Tab(*row, toggles, MenuView::Community, "Community", "app.tab.community", UIAssetPaths::kIconKey));
    // The tutorial bubbles of the tabs the story home's first tutorial points at.
    AddTooltipBubble(navBar.buttons[1]->gameObject(), "Tip", "ftue.NavTabs_And_Tales.1", {0, 250});
    AddTooltipBubble(navBar.buttons[2]->gameObject(), "Tip", "ftue.NavTabs_And_Tales.2", {0, 250});

    // Added to the root after the views and the bar, so that it draws over both. The
    // FadeTransition sits on the root because the fade object itself starts inactive.
    auto* fadeObject = Fill("Fade", root);
    auto& fadeImage = fadeObject->AddComponent<Engine::Image>();
    fadeImage.SetColor(Engine::Color(0, 0, 0, 0));
    fadeObject->SetActive(false);
    auto& fade = root->AddComponent<FadeTransition>();
    fade.fadeImage = &fadeImage;

    // Awake uses none of these fields, but Start reads the views, the bar and the theme, so they
    // have to be filled in before it runs.
    auto& menu = root->AddComponent<MenuScreenSetup>();
    menu.childViews = {&story, &dailies, &community};
    menu.storyView = &story;
    menu.dailiesView = &dailies;
    menu.communityView = &community;
    menu.navBar = &navBar;
    menu.fade = &fade;
    menu.mainMenuTheme = UIAssetPaths::kMainMenuTheme;
}

} // namespace

void RegisterMainMenuScene() { Engine::SceneManager::RegisterScene("mainmenu", BuildMainMenu); }

// Has to run before "mainmenu" is loaded, since the scene manager knows that name only after the
// last call here.
void RegisterAll() {
    RegisterGameOverlay();
    RegisterModalDialog();
    RegisterNameDialog();
    RegisterFullScreenVideoDialog();
    RegisterSettingsDialog();
    RegisterMainMenuScene();
}

} // namespace Talvorin::UITemplates
