/*
 * Draws a random float into a variable; with none set, it only continues.
 */
#include "narrative/commands/RandomFloat.h"

#include "engine/core/Random.h"
#include "narrative/Variable.h"

namespace Tessel {

void RandomFloat::OnEnter() {
    if (variable)
        variable->SetValue(Engine::Random::Range(minValue, maxValue));
    Continue();
}

} // namespace Tessel
