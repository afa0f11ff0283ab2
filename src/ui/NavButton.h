#pragma once
// One tab button of the main menu's navigation bar.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/MenuView.h"

namespace Talvorin {

class NavButton : public Engine::Cloneable<NavButton> {
public:
    MenuView menuView = MenuView::Story;
    Engine::Ref<Engine::Image> alertSprite;
    // The highlighted look: the tab's background tint while it is the active tab.
    Engine::Ref<Engine::Image> highlight;
    Engine::Ref<Engine::Toggle> toggle;

    void Awake() override;
    void SetHighlighted(bool highlighted);
    void ToggleAlertSprite(bool isEnabled);
    bool IsAlertShown() const;

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
