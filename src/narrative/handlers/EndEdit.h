#pragma once

#include <string>

#include "engine/ui/InputField.h"
#include "narrative/handlers/ControlHandler.h"

namespace Tessel {

// Starts its block when editing of its input field ends.
class EndEdit : public ControlHandler<Engine::InputField, const std::string&> {
public:
    explicit EndEdit(Engine::GameObject* field)
        : ControlHandler(Kind::EndEdit, field, "input field", &Engine::InputField::onEndEdit) {}
};

} // namespace Tessel
