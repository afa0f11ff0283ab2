/*
 * Reads the operand when the command runs and applies it to the variable.
 */
#include "narrative/commands/SetVariable.h"

namespace Tessel {

void SetVariable::OnEnter() {
    if (variable)
        variable->Apply(setOperator, value.Get());
    Continue();
}

} // namespace Tessel
