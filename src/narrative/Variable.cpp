#include "narrative/Variable.h"

#include <charconv>

#include "engine/core/Log.h"
#include "narrative/GlobalVariables.h"

namespace Tessel {

Variable::Variable(std::string key, VariableScope scope, VariableValue value)
    : mKey(std::move(key)), mScope(scope), mValue(value), mStartValue(std::move(value)) {}

Variable* Variable::Shared() const {
    if (mScope != VariableScope::Global)
        return nullptr;
    return GlobalVariables::GetOrAddVariable(mKey, mStartValue);
}

const VariableValue& Variable::Value() const {
    if (Variable* shared = Shared(); shared && shared != this)
        return shared->mValue;
    return mValue;
}

bool Variable::SetValue(const VariableValue& value) {
    if (value.index() != mValue.index())
        return false;
    if (Variable* shared = Shared(); shared && shared != this)
        shared->mValue = value;
    mValue = value;
    return true;
}

void Variable::OnReset() { SetValue(mStartValue); }

void Variable::Apply(SetOperator op, const VariableValue& operand) {
    const VariableValue current = Value();
    const auto invalid = [&] {
        Engine::Debug::LogError("The " + Runtime::EnumToString(op) + " set operator is not valid.");
    };
    if (operand.index() != current.index() && op != SetOperator::Negate) {
        invalid();
        return;
    }
    switch (Type()) {
    case VariableType::Boolean:
        if (op == SetOperator::Assign)
            SetValue(operand);
        else if (op == SetOperator::Negate)
            SetValue(!std::get<bool>(current));
        else
            invalid();
        return;
    case VariableType::String:
        if (op == SetOperator::Assign)
            SetValue(operand);
        else
            invalid();
        return;
    case VariableType::Integer:
    case VariableType::Float: break;
    }
    const auto apply = [&](auto a, auto b) -> decltype(a) {
        switch (op) {
        case SetOperator::Assign: return b;
        case SetOperator::Negate: return decltype(a)(-1) * a;
        case SetOperator::Add: return a + b;
        case SetOperator::Subtract: return a - b;
        case SetOperator::Multiply: return a * b;
        case SetOperator::Divide:
            if constexpr (std::is_integral_v<decltype(a)>) {
                if (b == 0) {
                    Engine::Debug::LogError("Division by zero in variable " + mKey);
                    return a;
                }
            }
            return a / b;
        }
        return a;
    };
    if (Type() == VariableType::Integer) {
        const std::int32_t b = op == SetOperator::Negate ? 0 : std::get<std::int32_t>(operand);
        SetValue(apply(std::get<std::int32_t>(current), b));
    } else {
        const float b = op == SetOperator::Negate ? 0.0f : std::get<float>(operand);
        SetValue(apply(std::get<float>(current), b));
    }
}

bool Variable::Evaluate(CompareOperator op, const VariableValue& operand) const {
    const VariableValue& current = Value();
    const bool equality = op == CompareOperator::Equals || op == CompareOperator::NotEquals;
    if (operand.index() != current.index() ||
        (!equality && (Type() == VariableType::Boolean || Type() == VariableType::String))) {
        Engine::Debug::LogError("The " + Runtime::EnumToString(op) + " comparison operator is not valid.");
        return false;
    }
    switch (op) {
    case CompareOperator::Equals: return current == operand;
    case CompareOperator::NotEquals: return current != operand;
    case CompareOperator::LessThan: return current < operand;
    case CompareOperator::GreaterThan: return current > operand;
    case CompareOperator::LessThanOrEquals: return current <= operand;
    case CompareOperator::GreaterThanOrEquals: return current >= operand;
    }
    return false;
}

std::string Variable::ToText() const { return ToText(Value()); }

std::string Variable::ToText(const VariableValue& value) {
    switch (value.index()) {
    case 0: return std::get<bool>(value) ? "True" : "False";
    case 1: return std::to_string(std::get<std::int32_t>(value));
    case 2: {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
        return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
    }
    default: return std::get<std::string>(value);
    }
}

} // namespace Tessel
