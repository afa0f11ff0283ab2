/*
 * Gives an accordion row its header parts: the toggle, looked up on the same object when none was
 * assigned, and a height read from the body rectangle, 0 without one.
 */
#include "ui/AccordionItemHeader.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/RectTransform.h"
#include "ui/SuperToggle.h"

namespace Talvorin {

void AccordionItemHeader::Awake() {
    if (!toggle) {
        toggle = GetComponent<SuperToggle>();
    }
}

void AccordionItemHeader::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(headerBody, toggle); }

SuperToggle* AccordionItemHeader::GetToggle() const { return toggle.Get(); }

Engine::RectTransform* AccordionItemHeader::GetBody() const { return headerBody.Get(); }

float AccordionItemHeader::GetHeight() const { return headerBody ? headerBody->sizeDelta().y : 0.0f; }

} // namespace Talvorin
