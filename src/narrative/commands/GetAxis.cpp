/*
 * Samples the axis once on entry and stores it if outValue is set. A variable that refuses the
 * float only causes a warning.
 */
#include "narrative/commands/GetAxis.h"

#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "narrative/Variable.h"

namespace Tessel {

void GetAxis::OnEnter() {
    const float value = axisRaw ? Engine::Input::GetAxisRaw(axisName) : Engine::Input::GetAxis(axisName);
    if (outValue && !outValue->SetValue(value))
        Engine::Debug::LogWarning("GetAxis: " + outValue->Key() + " is not a Float variable");
    Continue();
}

} // namespace Tessel
