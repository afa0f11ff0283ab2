/*
 * Turns debug values into text and back, with one overload per type. Numbers go through to_chars
 * and from_chars, which ignore the locale, so the decimal separator stays a dot. The numeric
 * readers share one parser that writes its output only on success, while the bool and string
 * readers accept every text.
 */
#include "core/debug/DebugValueText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

namespace Talvorin::DebugValueText {

namespace {

template <class T>
std::string Number(T value) {
    // Without a precision, to_chars writes the shortest text that reads back as the same value
    // (0.1f gives "0.1"), which fits easily in 64 characters.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

// Surrounding white space and a leading plus are accepted, as the invariant culture's parser does.
std::string_view Trimmed(const std::string& text) {
    std::string_view view = text;
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t'))
        view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t'))
        view.remove_suffix(1);
    // from_chars accepts a minus but no plus, so "+5" is cut to "5". "+-5" keeps its plus and
    // fails to parse instead of reading as -5.
    if (view.size() > 1 && view.front() == '+' && view[1] != '-')
        view.remove_prefix(1);
    return view;
}

template <class T>
bool Parse(const std::string& text, T& out) {
    const std::string_view view = Trimmed(text);
    T parsed{};
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), parsed);
    // The end check rejects leftovers: "12abc" stops at the "a", and "1.5" read as an int stops at
    // the dot.
    if (view.empty() || ec != std::errc() || end != view.data() + view.size())
        return false;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars also reads "inf" and "nan", which are refused here.
        if (!std::isfinite(parsed))
            return false;
    }
    out = parsed;
    return true;
}

} // namespace

std::string ToText(bool value) { return value ? "1" : "0"; }
std::string ToText(int value) { return Number(value); }
std::string ToText(std::int64_t value) { return Number(value); }
std::string ToText(float value) { return Number(value); }
std::string ToText(double value) { return Number(value); }
std::string ToText(const std::string& value) { return value; }

bool FromText(const std::string& text, bool& out) {
    // Only the exact text "1" is true; nothing is trimmed, so " 1" and "true" both read as false.
    out = text == "1";
    return true;
}
bool FromText(const std::string& text, int& out) { return Parse(text, out); }
bool FromText(const std::string& text, std::int64_t& out) { return Parse(text, out); }
bool FromText(const std::string& text, float& out) { return Parse(text, out); }
bool FromText(const std::string& text, double& out) { return Parse(text, out); }
bool FromText(const std::string& text, std::string& out) {
    out = text;
    return true;
}

} // namespace Talvorin::DebugValueText
