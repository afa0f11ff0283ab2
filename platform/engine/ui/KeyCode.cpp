/*
 * Converts key values to text names and back. Irregular keys come from one table, while letters,
 * digits and function keys are computed as offsets from the first value of their run. Both
 * directions share the table and the run starts, so a name produced here parses back to the same
 * key.
 */
#include "engine/ui/KeyCode.h"

#include "runtime/Ascii.h"

#include <array>
#include <utility>

namespace Engine {

namespace {

constexpr std::array<std::pair<KeyCode, std::string_view>, 13> kNamed{{
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Return, "Return"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::Space, "Space"},
}};

int Code(KeyCode key) { return static_cast<int>(key); }

// A key of a run ("A" + 0..25, "Alpha" + 0..9, "F" + 1..12), from the digits after the prefix.
std::optional<KeyCode> InRun(std::string_view digits, KeyCode first, int firstNumber, int count) {
    // Two digits are enough for every run, and the cap keeps the sum below far from overflow.
    if (digits.empty() || digits.size() > 2)
        return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // A leading zero is refused, so "F01" is no key. "F12" passes with 12 < 1 + 12 and becomes 300
    // + 12 - 1 = 311.
    if (number < firstNumber || number >= firstNumber + count || (digits.size() == 2 && digits[0] == '0'))
        return std::nullopt;
    return static_cast<KeyCode>(Code(first) + number - firstNumber);
}

} // namespace

std::string KeyCodeName(KeyCode key) {
    for (const auto& [code, name] : kNamed) {
        if (code == key)
            return std::string(name);
    }
    const int value = Code(key);
    if (value >= Code(KeyCode::A) && value < Code(KeyCode::A) + 26)
        return std::string(1, char('A' + value - Code(KeyCode::A)));
    if (value >= Code(KeyCode::Alpha0) && value < Code(KeyCode::Alpha0) + 10)
        return "Alpha" + std::to_string(value - Code(KeyCode::Alpha0));
    // Function keys count from 1, so 311 gives 11 + 1, "F12".
    if (value >= Code(KeyCode::F1) && value < Code(KeyCode::F1) + 12)
        return "F" + std::to_string(value - Code(KeyCode::F1) + 1);
    return {};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    for (const auto& [code, known] : kNamed) {
        if (Runtime::Ascii::EqualsIgnoreCase(name, known))
            return code;
    }
    // Only a one-character name can be a letter; other lengths give 0, which fails the range test.
    // A lone "F" is therefore the letter, not a function key.
    if (const char letter = name.size() == 1 ? Runtime::Ascii::ToLower(name[0]) : 0; letter >= 'a' && letter <= 'z')
        return static_cast<KeyCode>(Code(KeyCode::A) + (letter - 'a'));
    if (name.size() > 5 && Runtime::Ascii::StartsWithIgnoreCase(name, "Alpha"))
        return InRun(name.substr(5), KeyCode::Alpha0, 0, 10);
    if (name.size() > 1 && (name[0] == 'F' || name[0] == 'f'))
        return InRun(name.substr(1), KeyCode::F1, 1, 12);
    return std::nullopt;
}

} // namespace Engine
