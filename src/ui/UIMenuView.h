#pragma once
// A view that fills the area under the header, held by a UIMenuGroup.

#include "engine/core/Ref.h"
#include "ui/UIBase.h"

namespace Talvorin {

class NavBar;
class UIMenuGroup;

class UIMenuView : public UIBase {
public:
    UIMenuGroup* Parent() const;
    void SetParent(UIMenuGroup* group);
    static Talvorin::NavBar* GetNavBar();

    // A view that handles back registers itself with the header while it is initialized.
    void Initialize() override;
    void Shutdown() override;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

protected:
    UIMenuView() = default;
    UIMenuView(const UIMenuView&) = default;

private:
    Engine::Ref<UIMenuView> mParent; // always a UIMenuGroup
};

} // namespace Talvorin
