#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "narrative/Command.h"

namespace Engine {
class GameObject;
}

namespace Tessel {

// Sets the drawing order of scene pictures: the sorting order of each one's own canvas (a
// picture inside another object's rect has none and keeps its place); continues.
class SetSpriteOrder : public Command {
public:
    std::vector<Engine::Ref<Engine::GameObject>> targetSprites;
    std::int32_t orderInLayer = 0;

    void OnEnter() override;
};

} // namespace Tessel
