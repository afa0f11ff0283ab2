/*
 * Rescales a number between two ranges and stores it, if there is an output variable.
 */
#include "narrative/commands/Map.h"

#include "narrative/ValueMath.h"

namespace Tessel {

void Map::OnEnter() {
    // For example, 5 in 0..10 mapped to 100..200 gives 150.
    if (outValue)
        outValue->SetValue(ValueMath::Map(value.Get(), initialRangeLower.Get(), initialRangeUpper.Get(),
                                          newRangeLower.Get(), newRangeUpper.Get()));
    Continue();
}

} // namespace Tessel
