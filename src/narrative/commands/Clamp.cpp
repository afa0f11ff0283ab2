/*
 * Writes the bounded value to outValue, if set, then continues.
 */
#include "narrative/commands/Clamp.h"

#include <algorithm>

#include "narrative/ValueMath.h"

namespace Tessel {

void Clamp::OnEnter() {
    if (outValue) {
        const float low = lower.Get(), high = upper.Get(), v = value.Get();
        switch (mode) {
        // std::clamp is undefined for crossed bounds, so they give the lower one: 5..2 yields 5.
        case Mode::Clamp: outValue->SetValue(high < low ? low : std::clamp(v, low, high)); break;
        case Mode::Repeat: outValue->SetValue(ValueMath::Repeat(v, low, high)); break;
        case Mode::PingPong: outValue->SetValue(ValueMath::PingPong(v, low, high)); break;
        }
    }
    Continue();
}

} // namespace Tessel
