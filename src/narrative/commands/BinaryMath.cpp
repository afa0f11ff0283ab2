/*
 * Stores the function's result; continues even if either pointer is null.
 */
#include "narrative/commands/BinaryMath.h"

namespace Tessel {

void BinaryMath::OnEnter() {
    if (outValue && function)
        outValue->SetValue(function(lhs.Get(), rhs.Get()));
    Continue();
}

} // namespace Tessel
