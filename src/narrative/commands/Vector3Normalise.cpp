/*
 * Stores the normalized input in the output variable, if one is set, then continues.
 */
#include "narrative/commands/Vector3Normalise.h"

namespace Tessel {

void Vector3Normalise::OnEnter() {
    if (vec3Out)
        vec3Out->SetValue(vec3In.Get().Normalized());
    Continue();
}

} // namespace Tessel
