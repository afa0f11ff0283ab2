#pragma once
// A flowchart variable: key, scope and a value of one of the variable types. The start value
// is kept for Reset; a Global variable reads and writes the shared one in GlobalVariables.

#include <string>

#include "narrative/VariableOperators.h"
#include "narrative/VariableValue.h"

namespace Engine {
class SceneValue;
}

namespace Tessel {

class Variable {
public:
    Variable(std::string key, VariableScope scope, VariableValue value);

    const std::string& Key() const { return mKey; }
    VariableScope Scope() const { return mScope; }
    VariableType Type() const { return static_cast<VariableType>(mValue.index()); }

    const VariableValue& Value() const;
    // A value of another type is refused (false, nothing changes).
    bool SetValue(const VariableValue& value);
    void OnReset();

    // Logs "The <op> set operator is not valid." and changes nothing for an operator the type lacks.
    void Apply(SetOperator op, const VariableValue& operand);
    // Logs "The <op> comparison operator is not valid." and answers false for one the type lacks.
    bool Evaluate(CompareOperator op, const VariableValue& operand) const;
    // The value as substitution writes it.
    std::string ToText() const;

    static std::string ToText(const VariableValue& value);
    // False, 0, 0.0, "", white, zero vectors, no asset, no object.
    static VariableValue DefaultOf(VariableType type);
    // A scene file literal of the type, as the reader checked it; none gives the default.
    static VariableValue FromScene(VariableType type, const Engine::SceneValue* value);

private:
    Variable* Shared() const;

    std::string mKey;
    VariableScope mScope;
    VariableValue mValue;
    VariableValue mStartValue;
};

} // namespace Tessel
