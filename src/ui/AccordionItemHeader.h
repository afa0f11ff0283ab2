#pragma once
// The header of an accordion entry: its rectangle and the toggle that opens the body.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Talvorin {

class SuperToggle;

class AccordionItemHeader : public Engine::Cloneable<AccordionItemHeader> {
public:
    Engine::Ref<Engine::RectTransform> headerBody;
    Engine::Ref<SuperToggle> toggle;

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    SuperToggle* GetToggle() const;
    Engine::RectTransform* GetBody() const;
    float GetHeight() const;
};

} // namespace Talvorin
