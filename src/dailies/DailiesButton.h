#pragma once
// One big button of the dailies hub, with its attention dot. A click plays "buttonClick",
// hides the dot, then raises onClick(true).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIEvent.h"

namespace Talvorin {

class DailiesButton : public Engine::Cloneable<DailiesButton> {
public:
    Engine::Ref<Engine::Image> alertSprite;
    Engine::UIEvent<bool> onClick;

    void Awake() override;
    void OnDestroy() override;
    void SetHighlight(bool isOn);
    bool IsHighlighted() const;
    void Dispose() { SetHighlight(false); }
    // What a click does; also the entry for input scripts and tests.
    void Click();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Ref<Engine::Button> mButton;
    Engine::UIEvent<>::Token mToken{};
    bool mSubscribed = false;
};

} // namespace Talvorin
