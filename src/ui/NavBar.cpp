/*
 * Keeps track of the current navigation bar and lets other code find its buttons, hide it or block
 * its input. Awake publishes the bar in a shared slot that Instance reads, and OnDestroy clears
 * it.
 */
#include "ui/NavBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"

namespace Talvorin {
namespace {

Engine::Ref<NavBar>& InstanceSlot() {
    static Engine::Ref<NavBar> instance;
    return instance;
}

const Engine::ResetRegistration kReset{"Talvorin.NavBar", [] { InstanceSlot() = nullptr; }};

} // namespace

NavBar* NavBar::Instance() { return InstanceSlot().Get(); }

void NavBar::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(canvasGroup, buttons, merchButton); }

void NavBar::Awake() { InstanceSlot() = this; }

void NavBar::OnDestroy() {
    // A newer bar may already have taken the slot, and it must not be cleared by the old one.
    if (InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
}

NavButton* NavBar::GetButton(MenuView view) const {
    for (const auto& button : buttons) {
        if (button && button->menuView == view)
            return button.Get();
    }
    // Empty entries are skipped; callers must expect null for a view without a button.
    return nullptr;
}

void NavBar::Hide(bool hide) {
    if (canvasGroup)
        canvasGroup->gameObject().SetActive(!hide);
}

void NavBar::SetInteractable(bool enable) {
    if (canvasGroup)
        canvasGroup->interactable = enable;
}

} // namespace Talvorin
