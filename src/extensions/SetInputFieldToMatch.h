#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/InputField.h"

namespace Jyr::Plugins {

// Copies the text of the label on its object into every input field of the list.
class SetInputFieldToMatch : public Engine::Cloneable<SetInputFieldToMatch> {
public:
    void SetOthersToMatchThis();
    void VisitReferences(Engine::ReferenceVisitor& visitor) override {
        for (auto& field : textsToSet) {
            visitor.Visit(field);
        }
    }

    std::vector<Engine::Ref<Engine::InputField>> textsToSet;
};

} // namespace Jyr::Plugins
