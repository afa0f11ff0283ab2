/*
 * Turns each assigned layer about its z axis by speed times frame time, skipping empty slots.
 */
#include "core/app/LoadingScreen.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"

namespace Talvorin {

void LoadingScreen::Update() {
    float dt = Engine::Time::DeltaTime();
    for (auto& info : layers) {
        if (info.layer)
            info.layer->Rotate({0.0f, 0.0f, info.speed * dt});
    }
}

} // namespace Talvorin
