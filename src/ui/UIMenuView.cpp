/*
 * Registers a view with the header's back button during its active life, provided the view also
 * implements IBackButtonHandler.
 */
#include "ui/UIMenuView.h"

#include "engine/core/ReferenceVisitor.h"
#include "ui/IBackButtonHandler.h"
#include "ui/NavBar.h"
#include "ui/UIHost.h"
#include "ui/UIMenuGroup.h"

namespace Talvorin {

// The cast needs the complete UIMenuGroup type, which the header only declares.
UIMenuGroup* UIMenuView::Parent() const { return static_cast<UIMenuGroup*>(mParent.Get()); }

void UIMenuView::SetParent(UIMenuGroup* group) { mParent = group; }

NavBar* UIMenuView::GetNavBar() { return NavBar::Instance(); }

void UIMenuView::Initialize() {
    if (auto* handler = dynamic_cast<IBackButtonHandler*>(this))
        UIHost::SetBackButtonInteractable(true, handler);
}

void UIMenuView::Shutdown() {
    // Other views leave the header's back button alone.
    if (dynamic_cast<IBackButtonHandler*>(this))
        UIHost::SetBackButtonInteractable(false, nullptr);
}

void UIMenuView::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(mParent); }

} // namespace Talvorin
