#pragma once
// Keys the game and the input fields react to; backends map their own codes here.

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
    A = 100,      // A..Z follow in order
    Alpha0 = 200, // 0..9 follow in order
    F1 = 300,     // F1..F12 follow in order
};

} // namespace Engine
