/*
 * Declares the component that joins the tab views to the navigation bar. The scene's builder fills
 * in the references, Start opens a tab, and Shutdown records where to return. The static members
 * outlast an instance, while mRun holds what a single run has to undo.
 */
#pragma once
// The main-menu scene's root: the tabs Story, Dailies and Community, selected by the
// navigation bar, with the last tab remembered across visits.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "ui/MenuView.h"
#include "ui/NavBar.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

class MenuScreenSetup : public Engine::Cloneable<MenuScreenSetup, UIMenuGroup> {
public:
    // The tab for the next Start, Story if empty. It is empty while a started menu runs.
    static std::optional<MenuView> lastView;
    // Read by Shutdown, not by Start, so it has to be set before the menu is left.
    static std::optional<MenuView> lastViewOverride;

    Engine::Ref<Talvorin::NavBar> navBar;
    std::string mainMenuTheme; // content path of the music clip
    Engine::Ref<UIMenuView> storyView;
    Engine::Ref<UIMenuView> dailiesView;
    Engine::Ref<UIMenuView> communityView;

    static MenuScreenSetup* Active();

    static void SetLastViewOverride(MenuView mv) { lastViewOverride = mv; }
    static void ClearLastViewOverride() { lastViewOverride.reset(); }
    static void Reset();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Shutdown() override;

    MenuView GetActiveMenuView() const;
    UIMenuView* GetView(MenuView view) const;
    void SetMenuView(MenuView view, std::function<void(UIMenuView*)> onDidInitializeView,
                     const std::optional<UIBase_Args>& args);
    bool CanShowView(MenuView mv) const;
    void PlayMainMenuTheme();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void OnNavToggle(NavButton& button, bool enabled);
    void OnMerchButton();

    struct RunState {
        std::vector<std::pair<Engine::Ref<Engine::Toggle>, Engine::UIEvent<bool>::Token>> toggleTokens;
        RunState() = default;
        // A clone starts with no tokens, since they belong to listeners that the original attached
        // and must remove itself. Assignment likewise keeps the target's own list.
        RunState(const RunState&) {}
        RunState& operator=(const RunState&) { return *this; }
    };
    RunState mRun;
};

} // namespace Talvorin
