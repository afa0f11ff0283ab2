/*
 * Draws a random integer into a variable, if one is set; the defaults give 0 to 9.
 */
#include "narrative/commands/RandomInteger.h"

#include "engine/core/Random.h"
#include "narrative/Variable.h"

namespace Tessel {

void RandomInteger::OnEnter() {
    if (variable)
        variable->SetValue(std::int32_t(Engine::Random::Range(minValue, maxValue)));
    Continue();
}

} // namespace Tessel
