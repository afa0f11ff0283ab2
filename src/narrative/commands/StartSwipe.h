#pragma once

#include "engine/core/Ref.h"
#include "engine/world/Camera.h"
#include "narrative/Command.h"

namespace Tessel {

class View;

// Takes the camera to view A, then lets the player swipe it between A and B; continues.
class StartSwipe : public Command {
public:
    View* viewA = nullptr;
    View* viewB = nullptr;
    float duration = 1;
    float speedMultiplier = 1;
    Engine::Ref<Engine::Camera> targetCamera; // none: the main camera

    void OnEnter() override;
};

} // namespace Tessel
