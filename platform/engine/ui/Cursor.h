#pragma once
// The pointer cursor: a texture with its hot spot, or the platform's default arrow. Kept as
// state here; the display backend shows it (a window does, headless only keeps it).

#include "engine/core/Vector2.h"

#include <cstdint>
#include <memory>

namespace Engine {

class Texture2D;

class Cursor {
public:
    // `hotSpot` in texture pixels from the top left, clamped into the texture. No texture:
    // the default cursor.
    static void SetCursor(std::shared_ptr<Texture2D> texture, Vector2 hotSpot);
    static void SetDefault();

    static const std::shared_ptr<Texture2D>& texture();
    static Vector2 hotSpot();
    static bool IsDefault();
    // Changes with every SetCursor or SetDefault, so the backend applies each once.
    static std::uint64_t Version();
};

} // namespace Engine
