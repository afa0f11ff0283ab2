/*
 * Runs the main menu's tabs from opening to leaving. Start opens the remembered tab and attaches a
 * listener to each toggle; a tap then goes through OnNavToggle and SetMenuView to a faded change
 * of view. Shutdown remembers the active tab and detaches the listeners. The remembered tab is
 * static, so it passes from one menu instance to the next.
 */
#include "ui/MenuScreenSetup.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/VisitedEvent.h"
#include "core/app/ApplicationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "ui/DailiesAlert.h"
#include "ui/GameOverlay.h"
#include "ui/UIHost.h"

namespace Talvorin {
namespace {

// Constructed on first use, so it does not depend on the order in which files initialise their
// statics.
Engine::Ref<MenuScreenSetup>& ActiveSlot() {
    static Engine::Ref<MenuScreenSetup> active;
    return active;
}

// Puts the static state back to its starting values. Unlike Reset() it also empties the active
// slot, and it does not call the UI host.
const Engine::ResetRegistration kReset{"Talvorin.MenuScreenSetup", [] {
                                           MenuScreenSetup::lastView = MenuView::Story;
                                           MenuScreenSetup::lastViewOverride.reset();
                                           ActiveSlot() = nullptr;
                                       }};

} // namespace

std::optional<MenuView> MenuScreenSetup::lastView = MenuView::Story;
std::optional<MenuView> MenuScreenSetup::lastViewOverride;

MenuScreenSetup* MenuScreenSetup::Active() { return ActiveSlot().Get(); }

void MenuScreenSetup::Reset() {
    lastView = MenuView::Story;
    lastViewOverride.reset();
    UIHost::Get()->ResetStoryTab();
}

void MenuScreenSetup::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuGroup::VisitReferences(visitor);
    visitor.Visit(navBar, storyView, dailiesView, communityView);
}

// The application's active scene manager: the scene loader shuts it down before it loads another.
void MenuScreenSetup::Awake() {
    ActiveSlot() = this;
    if (auto* app = ApplicationManager::Instance())
        app->SetActiveSceneManager(this);
}

void MenuScreenSetup::OnDestroy() {
    // Does nothing if the menu was already shut down, as mbInit is false by then.
    Shutdown();
    // A newer menu may have taken the slot in its Awake; only the menu still registered there may
    // clear it.
    if (ActiveSlot().Get() == this)
        ActiveSlot() = nullptr;
}

void MenuScreenSetup::Start() {
    if (mbInit)
        return;
    IUIHost& host = *UIHost::Get();
    UIMenuGroup::Initialize();
    UIHost::SetBackButtonInteractable(false, nullptr);

    // An empty lastView means Story. The field holds the chosen tab while the first view is
    // activated and is emptied right after; Shutdown fills it again.
    const MenuView tab = lastView.value_or(MenuView::Story);
    lastView = tab;
    if (navBar) {
        // The first tab opens directly, without the click sound and fade of OnNavToggle. Its
        // toggle is therefore set silently, and the listeners are attached only further down.
        if (auto* button = navBar->GetButton(tab); button && button->toggle)
            button->toggle->SetIsOnWithoutNotify(true);
    }
    host.ResetNewsCooldown();
    SetActiveView(GetView(tab), std::nullopt);
    lastView.reset();

    if (navBar) {
        if (navBar->merchButton) {
            navBar->merchButton->onClick.AddListener([this] { OnMerchButton(); });
            // No merchandise record in title data yet: no attention dot.
            if (auto* dot = navBar->merchButton->gameObject().FindChild("Alert"))
                dot->SetActive(false);
        }
        for (auto& button : navBar->buttons) {
            if (!button)
                continue;
            // No listener has seen the initial selection, so the highlights are set by hand.
            button->SetHighlighted(button->menuView == tab);
            if (button->menuView == MenuView::Dailies)
                button->ToggleAlertSprite(DailiesAlert::Get()->ShowDailiesDot());
            else if (button->menuView == MenuView::Community)
                button->ToggleAlertSprite(true);
            if (!button->toggle)
                continue;
            // The listener keeps its own Ref instead of a reference to the loop variable, and
            // checks it, because the button may be gone when the toggle fires.
            Engine::Ref<NavButton> ref = button;
            auto token = button->toggle->onValueChanged.AddListener([this, ref](bool enabled) {
                if (ref)
                    OnNavToggle(*ref, enabled);
            });
            // The listener captures this menu, so Shutdown needs both the toggle and the token to
            // detach it.
            mRun.toggleTokens.emplace_back(button->toggle, token);
        }
    }

    if (auto* overlay = UIHost::GameOverlayUI())
        overlay->Show();
    PlayMainMenuTheme();
    host.StartGetLobbiesInterval();
    mbInit = true;
}

void MenuScreenSetup::OnNavToggle(NavButton& button, bool enabled) {
    button.SetHighlighted(enabled);
    // The listener also fires for the tab being switched off, which only loses its highlight.
    if (!enabled || !CanShowView(button.menuView))
        return;
    std::optional<UIBase_Args> args;
    if (button.menuView == MenuView::Community)
        args = UIBase_Args{false, UIHost::Get()->IsActiveStreamExist()};
    SetMenuView(button.menuView, nullptr, args);
    if (button.IsAlertShown())
        button.ToggleAlertSprite(false);
}

bool MenuScreenSetup::CanShowView(MenuView mv) const {
    // OnNavToggle asks this before switching; SetMenuView does not, so code that calls it directly
    // has to ask first.
    return !(mv == MenuView::Community && UIHost::Get()->IsStoryHomeSettingUp());
}

MenuView MenuScreenSetup::GetActiveMenuView() const {
    // activeChild is tested first because an empty one would equal a view that was never set. With
    // no active child the answer is Story.
    if (activeChild && activeChild == dailiesView)
        return MenuView::Dailies;
    if (activeChild && activeChild == communityView)
        return MenuView::Community;
    return MenuView::Story;
}

UIMenuView* MenuScreenSetup::GetView(MenuView view) const {
    switch (view) {
    case MenuView::Community: return communityView.Get();
    case MenuView::Dailies: return dailiesView.Get();
    default: return storyView.Get();
    }
}

void MenuScreenSetup::SetMenuView(MenuView view, std::function<void(UIMenuView*)> onDidInitializeView,
                                  const std::optional<UIBase_Args>& args) {
    UIHost::Get()->ClearStoryTabMemory();
    // Missing args count as wanting the click sound.
    if (!args || !args->suppressSFX)
        UIHost::PlayButtonClick();
    SetActiveViewWithFade<UIMenuView>(GetView(view), std::move(onDidInitializeView), args);
}

void MenuScreenSetup::PlayMainMenuTheme() {
    if (!mainMenuTheme.empty())
        UIHost::Get()->PlayMusic(mainMenuTheme);
}

void MenuScreenSetup::OnMerchButton() {
    UIHost::PlayButtonClick();
    VisitedEvent visited("MerchButtonPopup");
    AnalyticsSystem::RecordEvent(visited);
    if (navBar && navBar->merchButton) {
        if (auto* dot = navBar->merchButton->gameObject().FindChild("Alert"))
            dot->SetActive(false);
    }
    // Without the title data's merchandise record nothing more happens.
}

void MenuScreenSetup::Shutdown() {
    if (!mbInit)
        return;
    // The tab is read while activeChild still names it, before the base class shuts down. With no
    // active child lastView stays empty, and the next Start opens Story.
    if (activeChild && activeChild == storyView) {
        UIHost::Get()->SaveStoryTabView();
        lastView = MenuView::Story;
    } else if (activeChild && activeChild == dailiesView)
        lastView = MenuView::Dailies;
    else if (activeChild && activeChild == communityView)
        lastView = MenuView::Community;
    // The override beats the tab just left, and only once: leaving Dailies with an override of
    // Community makes the next Start open Community, and the visit after that goes by the
    // remembered tab again.
    if (lastViewOverride) {
        lastView = lastViewOverride;
        lastViewOverride.reset();
    }
    for (auto& [toggle, token] : mRun.toggleTokens) {
        // A toggle may be destroyed before the menu; its listener then needs no removal.
        if (toggle)
            toggle->onValueChanged.RemoveListener(token);
    }
    mRun.toggleTokens.clear();
    UIHost::Get()->StopGetLobbiesPeriodic();
    UIMenuGroup::Shutdown();
    mbInit = false;
}

} // namespace Talvorin
