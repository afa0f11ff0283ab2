#pragma once

#include <string_view>

#include "engine/core/Vector2.h"
#include "narrative/Command.h"

namespace Tessel {

// Sets the pointer cursor to a picture of the scene's content with its hot spot (pixels from
// the picture's top left); no picture, or one that cannot load (logged): the default cursor.
// Continues.
class SetMouseCursor : public Command {
public:
    std::string_view cursorTexture;
    Engine::Vector2 hotSpot;

    void OnEnter() override;
};

} // namespace Tessel
