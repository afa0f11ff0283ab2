/*
 * Passes the value to the slider, or just continues without one.
 */
#include "narrative/commands/SetSliderValue.h"

#include "engine/ui/Slider.h"

namespace Tessel {

void SetSliderValue::OnEnter() {
    if (slider)
        slider->SetValue(value);
    Continue();
}

} // namespace Tessel
