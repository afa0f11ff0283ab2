/*
 * Copies a variable's text form into another variable, then continues; either one unset skips the
 * copy.
 */
#include "narrative/commands/ToString.h"

#include "narrative/Variable.h"

namespace Tessel {

void ToString::OnEnter() {
    if (variable && outValue)
        outValue->SetValue(variable->ToText());
    Continue();
}

} // namespace Tessel
