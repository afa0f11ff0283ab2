/*
 * Self is the concrete component deriving from the template, and Target is whatever type takes
 * SetText. Copying happens on request, not when the label changes.
 */
#pragma once
// Copies the text of the label on its object into every target of its list.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/TextLabel.h"

namespace Jyr::Plugins {

template <class Target, class Self>
class MatchTextOfThis : public Engine::Cloneable<Self> {
public:
    void SetOthersToMatchThis() {
        // Looked up on each call, so a label added later is found; without one the targets keep
        // their text.
        auto* own = this->gameObject().template GetComponent<Engine::TextLabel>();
        if (own == nullptr) {
            return;
        }
        for (auto& target : textsToSet) {
            if (target) {
                target->SetText(own->text());
            }
        }
    }

    // Hands the engine's visitor each entry in place, empty ones included, so a derived component
    // need not list them itself.
    void VisitReferences(Engine::ReferenceVisitor& visitor) override {
        for (auto& target : textsToSet) {
            visitor.Visit(target);
        }
    }

    std::vector<Engine::Ref<Target>> textsToSet;
};

} // namespace Jyr::Plugins
