/*
 * Switches between child views, keeping the shown one in activeChild. Every switch runs through
 * SetActiveView, which shuts the old view down before it starts the new one; the fading variant
 * calls it from the fade's black step and blocks input around the whole change.
 */
#include "ui/UIMenuGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "ui/UIHost.h"

namespace Talvorin {

void UIMenuGroup::VisitReferences(Engine::ReferenceVisitor& visitor) {
    // mParent is private to the base, so only this call reaches it.
    UIMenuView::VisitReferences(visitor);
    visitor.Visit(childViews, activeChild, fade);
}

void UIMenuGroup::Initialize() {
    UIMenuView::Initialize();
    for (auto& child : childViews) {
        // Parents are set before the default view starts, so its Initialize can already call
        // Parent().
        if (child)
            child->SetParent(this);
    }
    if (auto* view = GetDefaultView())
        SetActiveView(view, std::nullopt);
}

void UIMenuGroup::Shutdown() {
    if (auto* child = activeChild.Get()) {
        child->Shutdown();
        child->Hide();
        activeChild = nullptr;
    }
    UIMenuView::Shutdown();
}

void UIMenuGroup::SetActiveView(UIMenuView* view, const std::optional<UIBase_Args>& args) {
    if (auto* child = activeChild.Get()) {
        child->Shutdown();
        child->Hide();
    }
    activeChild = view;
    if (!view)
        return;
    view->Show();
    // The arguments arrive after the view is active but before Initialize, which can rely on them.
    view->PreInitialize(args);
    view->Initialize();
}

void UIMenuGroup::SetActiveViewWithFadeInternal(UIMenuView* view, std::function<void(UIMenuView*)> onDidInitializeView,
                                                std::optional<UIBase_Args> args) {
    IUIHost& host = *UIHost::Get();
    const int token = host.RequestBlockInput();
    UIHost::SetBackButtonInteractable(false, nullptr);
    Engine::Ref<UIMenuView> target = view;
    Engine::Ref<UIMenuGroup> self = this;
    auto atBlack = [self, target, onDidInitializeView = std::move(onDidInitializeView), args] {
        // Either view may be destroyed while the screen darkens; then nothing is swapped.
        if (!self || !target)
            return;
        self->SetActiveView(target.Get(), args);
        if (onDidInitializeView)
            onDidInitializeView(target.Get());
    };
    // Captures only the token, so input can be released even when the group is gone.
    auto atEnd = [token] { UIHost::Get()->RequestUnblockInput(token); };
    if (fade) {
        fade->DoFadeSequence(kFadeTime, std::move(atBlack), std::move(atEnd));
    } else {
        // A group without a fade image still swaps, at once.
        atBlack();
        atEnd();
    }
}

bool UIMenuGroup::AreActiveChildViews() const {
    for (const auto& child : childViews) {
        // Reads the child's own active flag, so an inactive parent does not change the answer.
        if (child && child->gameObject().activeSelf())
            return true;
    }
    return false;
}

} // namespace Talvorin
