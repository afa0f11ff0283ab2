/*
 * Applies a plain function pointer to the input; without a function or an output it just
 * continues.
 */
#include "narrative/commands/UnaryMath.h"

namespace Tessel {

void UnaryMath::OnEnter() {
    if (outValue && function)
        outValue->SetValue(function(inValue.Get()));
    Continue();
}

} // namespace Tessel
