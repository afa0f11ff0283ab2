/*
 * Rounds a float input by the chosen function and stores it as an integer; without an output
 * variable it only continues.
 */
#include "narrative/commands/ToInt.h"

#include <cmath>

#include "narrative/ValueMath.h"

namespace Tessel {

void ToInt::OnEnter() {
    if (outValue) {
        const float x = inValue.Get();
        // An input of 2.1 becomes 3 with Ceil and 2 with Floor, still as a float.
        const float rounded = function == Function::Ceil    ? std::ceil(x)
                              : function == Function::Floor ? std::floor(x)
                                                            : ValueMath::Round(x);
        outValue->SetValue(ValueMath::ToInt32(rounded));
    }
    Continue();
}

} // namespace Tessel
