/*
 * Evaluates the keys at inValue, stores the result if outValue is set, and continues.
 */
#include "narrative/commands/Curve.h"

#include "narrative/ValueMath.h"

namespace Tessel {

void Curve::OnEnter() {
    if (outValue)
        outValue->SetValue(ValueMath::EvaluateCurve(keys, inValue.Get()));
    Continue();
}

} // namespace Tessel
