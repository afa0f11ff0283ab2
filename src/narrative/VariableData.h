#pragma once
// A command field that holds either a literal or a flowchart variable of the same type; the
// variable, when set, is read each time the command runs.

#include "narrative/Variable.h"

namespace Tessel {

template <class T>
struct VariableData {
    T literal{};
    Variable* variable = nullptr;

    T Get() const {
        if (variable) {
            if (const T* value = std::get_if<T>(&variable->Value()))
                return *value;
        }
        return literal;
    }
};

using FloatData = VariableData<float>;
using Vector3Data = VariableData<Engine::Vector3>;

} // namespace Tessel
