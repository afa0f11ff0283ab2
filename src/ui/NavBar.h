/*
 * Declares the navigation bar component, reached through Instance, which finds tab buttons by menu
 * view and is shown or blocked through its canvas group.
 */
#pragma once
// The main menu's bottom navigation bar.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/MenuView.h"
#include "ui/NavButton.h"

namespace Talvorin {

class NavBar : public Engine::Cloneable<NavBar> {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    std::vector<Engine::Ref<NavButton>> buttons;
    Engine::Ref<Engine::Button> merchButton;

    // Null before a bar has awoken and after the current one is destroyed.
    static NavBar* Instance();

    void Awake() override;
    void OnDestroy() override;

    NavButton* GetButton(MenuView view) const;
    void Hide(bool hide);
    void HideAndIgnoreLayout(bool hide) { Hide(hide); }
    void SetInteractable(bool enable);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
