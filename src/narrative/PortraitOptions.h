#pragma once
// One portrait operation of a stage: who, which layers, from and to which position, facing,
// timings, and what to call when it is done. `showFast` applies the end state at once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "narrative/PortraitState.h"

namespace Tessel {

class Character;

enum class PositionOffset { None, OffsetLeft, OffsetRight };
RUNTIME_ENUM(PositionOffset, None, OffsetLeft, OffsetRight)

struct PortraitOptions {
    Character* character = nullptr;
    Character* replacedCharacter = nullptr;
    std::vector<std::string> portraits; // layer content paths; empty: the current ones
    DisplayType display = DisplayType::None;
    PositionOffset offset = PositionOffset::None;
    Engine::RectTransform* fromPosition = nullptr;
    Engine::RectTransform* toPosition = nullptr;
    FacingDirection facing = FacingDirection::None;
    bool useDefaultSettings = true;
    float fadeDuration = 0.5f;
    float moveDuration = 1.0f;
    Engine::Vector2 shiftOffset;
    bool move = false;
    bool shiftIntoPlace = false;
    bool waitUntilFinished = false;
    std::function<void()> onComplete;
    bool showFast = false;

    explicit PortraitOptions(bool useDefaults = true) : useDefaultSettings(useDefaults) {}

    // One line per field, for logs.
    std::string ToString() const;
};

} // namespace Tessel
