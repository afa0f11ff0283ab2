/*
 * Stores the relative position of a value in a range, and continues even without an output
 * variable.
 */
#include "narrative/commands/InvLerp.h"

#include <algorithm>

#include "narrative/ValueMath.h"

namespace Tessel {

void InvLerp::OnEnter() {
    if (outValue) {
        const float t = ValueMath::InvLerp(a.Get(), b.Get(), value.Get());
        // A value of 25 between 10 and 20 gives 1.5, stored as 1 when clampResult is set.
        outValue->SetValue(clampResult ? std::clamp(t, 0.0f, 1.0f) : t);
    }
    Continue();
}

} // namespace Tessel
