#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/TextLabel.h"

namespace Jyr::Plugins {

// Copies the text of the label on its object into every label of the list.
class SetTextToMatch : public Engine::Cloneable<SetTextToMatch> {
public:
    void SetOthersToMatchThis();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override {
        for (auto& label : textsToSet) {
            visitor.Visit(label);
        }
    }

    std::vector<Engine::Ref<Engine::TextLabel>> textsToSet;
};

} // namespace Jyr::Plugins
