/*
 * Blends two numbers by the selected mode and stores the result, continuing even when no output
 * variable is set.
 */
#include "narrative/commands/Lerp.h"

#include <algorithm>

#include "narrative/ValueMath.h"

namespace Tessel {

void Lerp::OnEnter() {
    if (outValue) {
        const float from = a.Get(), to = b.Get(), t = percentage.Get();
        switch (mode) {
        // From 10 to 20 at 1.5, the clamp gives 20, while LerpUnclamped overshoots to 25.
        case Mode::Lerp: outValue->SetValue(from + (to - from) * std::clamp(t, 0.0f, 1.0f)); break;
        case Mode::LerpUnclamped: outValue->SetValue(from + (to - from) * t); break;
        case Mode::LerpAngle: outValue->SetValue(ValueMath::LerpAngle(from, to, t)); break;
        }
    }
    Continue();
}

} // namespace Tessel
