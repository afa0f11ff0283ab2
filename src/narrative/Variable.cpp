/*
 * Reads, changes, compares and prints flowchart variables, whose type is the alternative their
 * value holds. Apply, Evaluate and ToText read through Value, and changes go through SetValue;
 * both lead a Global variable to the shared entry GlobalVariables gives for its key. Apply and
 * Evaluate first reject an operand of the wrong type, then work on the concrete type. DefaultOf
 * and FromScene produce the values a variable can start with.
 */
#include "narrative/Variable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/scenefile/SceneValue.h"
#include "engine/ui/RichText.h"
#include "narrative/GlobalVariables.h"

namespace Tessel {

namespace {

// True for the two arithmetic variable types only; std::is_arithmetic would also let bool through.
template <class T>
constexpr bool kIsNumber = std::is_same_v<T, std::int32_t> || std::is_same_v<T, float>;
template <class T>
constexpr bool kIsVector = std::is_same_v<T, Engine::Vector2> || std::is_same_v<T, Engine::Vector3>;

// Component by component: (1, 2) and (3, 4) give (3, 8).
Engine::Vector2 Scale(Engine::Vector2 a, Engine::Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Engine::Vector3 Scale(Engine::Vector3 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// A zero component in the divisor gives an infinity or NaN in that component, with no message,
// unlike the integer division in Apply.
Engine::Vector2 Quotient(Engine::Vector2 a, Engine::Vector2 b) { return {a.x / b.x, a.y / b.y}; }
Engine::Vector3 Quotient(Engine::Vector3 a, Engine::Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }

std::string FloatText(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float and
    // ignores the locale: 0.1f gives "0.1" and 2.0f gives "2".
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0");
}

// Writes a colour as # and eight lower-case hex digits, alpha last: (1, 0.5, 0, 1) gives
// "#ff8000ff".
std::string ColorText(const Engine::Color& color) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "#";
    for (const float channel : {color.r, color.g, color.b, color.a}) {
        // NaN is replaced before the clamp, which would pass it on to lround. 0.5 becomes 127.5,
        // which rounds to 128.
        const int byte = int(std::lround(std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f) * 255.0f));
        // The upper four bits give the first digit and the lower four the second: 128 gives 8 and
        // 0.
        text += kHex[byte >> 4];
        text += kHex[byte & 15];
    }
    return text;
}

float Number(const Engine::SceneValue& value) { return float(value.AsNumber()); }

// Story integers wrap around as 32-bit ones, where an overflow would have no defined result.
std::int32_t Wrap(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

} // namespace

// mValue must be initialised before mStartValue, because it copies the argument that mStartValue
// then moves from. The order of the members in the class decides this, not the order written here.
Variable::Variable(std::string key, VariableScope scope, VariableValue value)
    : mKey(std::move(key)), mScope(scope), mValue(value), mStartValue(std::move(value)) {}

// The shared counterpart of a Global variable, or null for the other scopes. It is looked up on
// each access instead of being stored, and the start value goes along for a key that has no entry
// yet.
Variable* Variable::Shared() const {
    if (mScope != VariableScope::Global)
        return nullptr;
    return GlobalVariables::GetOrAddVariable(mKey, mStartValue);
}

// The shared variable may be this very object, and then its own value is the answer. The reference
// is to the stored value, so a later SetValue changes what the holder sees.
const VariableValue& Variable::Value() const {
    if (Variable* shared = Shared(); shared && shared != this)
        return shared->mValue;
    return mValue;
}

bool Variable::SetValue(const VariableValue& value) {
    // The index stands for the type. Refusing another one keeps the type of mValue fixed from
    // construction on, and Type relies on that.
    if (value.index() != mValue.index())
        return false;
    if (Variable* shared = Shared(); shared && shared != this)
        shared->mValue = value;
    // A Global variable's own copy is written as well, so it matches what was just shared.
    mValue = value;
    return true;
}

// For a Global variable this also sets the shared value back, to the start value of the variable
// being reset.
void Variable::OnReset() { SetValue(mStartValue); }

// Changes the variable by visiting a copy of its current value and branching on the type at
// compile time. Branches that support an operator store the result through SetValue; the rest end
// in the log message.
void Variable::Apply(SetOperator op, const VariableValue& operand) {
    // A copy, because SetValue overwrites the stored value while the visitor still holds a
    // reference to the old one.
    const VariableValue current = Value();
    const auto invalid = [&] {
        Engine::Debug::LogError("The " + Runtime::EnumToString(op) + " set operator is not valid.");
    };
    // A different index means a different type. This check is what makes the operand pointer below
    // valid for the operators that read it.
    if (operand.index() != current.index() && op != SetOperator::Negate) {
        invalid();
        return;
    }
    std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            // Negate takes no operand: the other operators' operand is of the variable's type.
            const T* b = std::get_if<T>(&operand);
            // Assignment is the one operator shared by all types, so it is settled before the
            // branches; their own Assign cases exist only to complete the switch.
            if (op == SetOperator::Assign) {
                SetValue(*b);
            } else if constexpr (std::is_same_v<T, bool>) {
                if (op == SetOperator::Negate)
                    SetValue(!a);
                else
                    invalid();
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                // Calculated in 64 bits, where no result of two 32-bit numbers overflows.
                // 2147483647 + 1 is 2147483648 here, and Wrap turns it into -2147483648.
                const std::int64_t x = a;
                const std::int64_t y = *b;
                switch (op) {
                case SetOperator::Negate: SetValue(Wrap(-x)); return;
                case SetOperator::Add: SetValue(Wrap(x + y)); return;
                case SetOperator::Subtract: SetValue(Wrap(x - y)); return;
                case SetOperator::Multiply: SetValue(Wrap(x * y)); return;
                case SetOperator::Divide:
                    // Integer division by zero is undefined, so it is logged and the variable
                    // keeps its value.
                    if (y == 0) {
                        Engine::Debug::LogError("Division by zero in variable " + mKey);
                        return;
                    }
                    // The quotient is cut toward zero: -7 / 2 gives -3.
                    SetValue(Wrap(x / y));
                    return;
                case SetOperator::Assign: return;
                }
            } else if constexpr (kIsNumber<T>) {
                switch (op) {
                case SetOperator::Negate: SetValue(T(-1) * a); return;
                case SetOperator::Add: SetValue(T(a + *b)); return;
                case SetOperator::Subtract: SetValue(T(a - *b)); return;
                case SetOperator::Multiply: SetValue(T(a * *b)); return;
                // A zero divisor is not caught for floats: the result is an infinity or NaN.
                case SetOperator::Divide: SetValue(T(a / *b)); return;
                case SetOperator::Assign: return;
                }
            } else if constexpr (kIsVector<T> || std::is_same_v<T, Engine::Color>) {
                // Component-wise, as the engine's colour product; a colour has no quotient.
                switch (op) {
                case SetOperator::Add: SetValue(a + *b); return;
                case SetOperator::Subtract: SetValue(a - *b); return;
                case SetOperator::Multiply:
                    if constexpr (kIsVector<T>)
                        SetValue(Scale(a, *b));
                    else
                        SetValue(a * *b);
                    return;
                case SetOperator::Divide:
                    if constexpr (kIsVector<T>) {
                        SetValue(Quotient(a, *b));
                        return;
                    }
                    // Only a colour gets this far; it leaves the switch to reach the message
                    // below.
                    break;
                // Negate on a vector or a colour ends here.
                default: break;
                }
                invalid();
            } else {
                // Texts, assets and scene objects can only be assigned.
                invalid();
            }
        },
        current);
}

bool Variable::Evaluate(CompareOperator op, const VariableValue& operand) const {
    const VariableValue& current = Value();
    const bool equality = op == CompareOperator::Equals || op == CompareOperator::NotEquals;
    // Only the two number types have an order; the other types can just be tested for equality.
    const bool ordered = Type() == VariableType::Integer || Type() == VariableType::Float;
    if (operand.index() != current.index() || (!equality && !ordered)) {
        Engine::Debug::LogError("The " + Runtime::EnumToString(op) + " comparison operator is not valid.");
        return false;
    }
    switch (op) {
    // The variant's own comparison, so floats must match exactly, with no tolerance.
    case CompareOperator::Equals: return current == operand;
    case CompareOperator::NotEquals: return current != operand;
    default: break;
    }
    // Generic so that integers are compared as integers: passed through float, large ones such as
    // 16777216 and 16777217 would look equal. With a NaN each of the four answers is false.
    const auto order = [op](auto a, auto b) {
        switch (op) {
        case CompareOperator::LessThan: return a < b;
        case CompareOperator::GreaterThan: return a > b;
        case CompareOperator::LessThanOrEquals: return a <= b;
        case CompareOperator::GreaterThanOrEquals: return a >= b;
        default: return false;
        }
    };
    if (Type() == VariableType::Integer)
        return order(std::get<std::int32_t>(current), std::get<std::int32_t>(operand));
    return order(std::get<float>(current), std::get<float>(operand));
}

std::string Variable::ToText() const { return ToText(Value()); }

// Picks the text by the alternative held. The last branch serves the four named kinds, which are
// written as their path or object name.
std::string Variable::ToText(const VariableValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::int32_t>)
                return std::to_string(v);
            else if constexpr (std::is_same_v<T, float>)
                return FloatText(v);
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, Engine::Color>)
                return ColorText(v);
            else if constexpr (std::is_same_v<T, Engine::Vector2>)
                return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ")";
            else if constexpr (std::is_same_v<T, Engine::Vector3>)
                return "(" + FloatText(v.x) + ", " + FloatText(v.y) + ", " + FloatText(v.z) + ")";
            else
                return v.name;
        },
        value);
}

VariableValue Variable::DefaultOf(VariableType type) {
    switch (type) {
    case VariableType::Boolean: return false;
    case VariableType::Integer: return std::int32_t(0);
    case VariableType::Float: return 0.0f;
    case VariableType::String: return std::string();
    case VariableType::Color: return Engine::Color::White();
    case VariableType::Vector2: return Engine::Vector2{};
    case VariableType::Vector3: return Engine::Vector3{};
    case VariableType::Sprite: return SpriteValue{};
    case VariableType::Texture: return TextureValue{};
    case VariableType::Material: return MaterialValue{};
    case VariableType::Object: return ObjectValue{};
    }
    // Reached only for a number that is no enumerator.
    return false;
}

// Turns a scene literal into a value of exactly the requested type, so the result's index matches
// the type asked for. Literals that do not fit a colour or vector fall back to the default instead
// of failing.
VariableValue Variable::FromScene(VariableType type, const Engine::SceneValue* value) {
    if (!value || value->IsNull())
        return DefaultOf(type);
    const auto items = value->Items();
    switch (type) {
    case VariableType::Boolean: return value->AsBool();
    case VariableType::Integer: return std::int32_t(value->AsInt());
    case VariableType::Float: return Number(*value);
    case VariableType::String: return value->AsString();
    case VariableType::Color: {
        // Text that does not parse as a colour gives white, the same as no value.
        const auto c = Engine::ParseRichTextColor(value->AsText());
        return c ? Engine::Color{c->r, c->g, c->b, c->a} : Engine::Color::White();
    }
    case VariableType::Vector2:
        // A list of another length gives the zero vector; it is neither filled up nor cut.
        return items.size() == 2 ? Engine::Vector2{Number(items[0]), Number(items[1])} : Engine::Vector2{};
    case VariableType::Vector3:
        return items.size() == 3 ? Engine::Vector3{Number(items[0]), Number(items[1]), Number(items[2])}
                                 : Engine::Vector3{};
    // For assets and objects only the name is stored; nothing is loaded or searched for here.
    case VariableType::Sprite: return SpriteValue{value->AsString()};
    case VariableType::Texture: return TextureValue{value->AsString()};
    case VariableType::Material: return MaterialValue{value->AsString()};
    case VariableType::Object: return ObjectValue{value->AsString()};
    }
    return DefaultOf(type);
}

} // namespace Tessel
