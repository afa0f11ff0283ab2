#pragma once
// Where a character stands on its stage now: shown or not, dimmed, the last operation, the
// layers it shows, its position and facing, and its one portrait object.

#include <string>
#include <vector>

#include "narrative/FacingDirection.h"

namespace Engine {
class RectTransform;
}

namespace Talvorin {
class ImageGroup;
}

namespace Tessel {

enum class DisplayType { None, Show, Hide, Replace, MoveToFront };
RUNTIME_ENUM(DisplayType, None, Show, Hide, Replace, MoveToFront)

struct PortraitState {
    bool onScreen = false;
    bool dimmed = false;
    DisplayType display = DisplayType::None;
    std::vector<std::string> portraits; // layer content paths, drawn in order
    Engine::RectTransform* position = nullptr;
    FacingDirection facing = FacingDirection::None;
    Talvorin::ImageGroup* group = nullptr;
};

} // namespace Tessel
