#pragma once
// Keys the game and the input fields react to; backends map their own codes here.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class KeyCode : int {
    None = 0,
    Backspace,
    Delete,
    Return,
    LeftArrow,
    RightArrow,
    Home,
    End,
    Tab,
    Escape,
    UpArrow,
    DownArrow,
    Space,
    A = 100,      // A..Z follow in order
    Alpha0 = 200, // 0..9 follow in order
    F1 = 300,     // F1..F12 follow in order
};

// "LeftArrow", "A", "Alpha7", "F12"; "" for a value that is no key.
std::string KeyCodeName(KeyCode key);
// The names above, in any letter case; none for an unknown name.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

} // namespace Engine
