/*
 * Converts through the Engine::Vector2 constructor; with no output variable it only continues.
 */
#include "narrative/commands/Vector3ToVector2.h"

namespace Tessel {

void Vector3ToVector2::OnEnter() {
    if (vec2)
        vec2->SetValue(Engine::Vector2(vec3.Get()));
    Continue();
}

} // namespace Tessel
