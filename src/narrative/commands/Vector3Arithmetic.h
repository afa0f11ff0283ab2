#pragma once

#include "narrative/Command.h"
#include "narrative/VariableData.h"
#include "runtime/Enum.h"

namespace Tessel {

// output = lhs and rhs added, subtracted, multiplied or divided component-wise.
class Vector3Arithmetic : public Command {
public:
    enum class Operation { Add, Subtract, Multiply, Divide };
    RUNTIME_NESTED_ENUM(Operation, Add, Subtract, Multiply, Divide)

    Operation operation = Operation::Add;
    Vector3Data lhs;
    Vector3Data rhs;
    Variable* output = nullptr;

    void OnEnter() override;
};

} // namespace Tessel
