/*
 * Reads the source variable's text and parses it by the type of the out variable. Parse accepts a
 * text only as a whole and writes its result only on success, so a failure leads to the warning
 * and changes nothing.
 */
#include "narrative/commands/FromString.h"

#include <charconv>
#include <string_view>

#include "engine/core/Log.h"
#include "narrative/Variable.h"

namespace Tessel {

namespace {

// The whole text, spaces around it and a leading "+" allowed; "." is the decimal point.
template <class T>
bool Parse(std::string_view text, T& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is removed here. "+-5" keeps its plus and
    // fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects leftovers: "12abc" stops after 12, and "1.5" read as an integer stops
    // at the point. A number too large for the type sets ec.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

} // namespace

void FromString::OnEnter() {
    // Null when the variable is unset or does not hold text; the command then continues without a
    // warning.
    const std::string* text = sourceString ? std::get_if<std::string>(&sourceString->Value()) : nullptr;
    if (text && outValue) {
        bool parsed = false;
        if (outValue->Type() == VariableType::Integer) {
            std::int32_t value = 0;
            parsed = Parse(*text, value) && outValue->SetValue(value);
        } else if (outValue->Type() == VariableType::Float) {
            float value = 0;
            parsed = Parse(*text, value) && outValue->SetValue(value);
        }
        // Also reached when the out variable is neither Integer nor Float.
        if (!parsed)
            Engine::Debug::LogWarning("Failed to parse as number: " + *text);
    }
    Continue();
}

} // namespace Tessel
