#pragma once
// Lays out the banner header at the top of a character's book and memories screens.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class HeaderWrap;

class CharacterHeaderTemplate {
public:
    static constexpr float kWidth = 900.0f;
    static constexpr float kHeight = 170.0f;
    // The header's centre in the character view, just under its tab bar.
    static constexpr float kCentreY = 490.0f;
    // Where the screen's content below the header begins.
    static constexpr float kBottomY = kCentreY - kHeight * 0.5f - 10.0f;

    static HeaderWrap& Build(Engine::GameObject& view);
};

} // namespace Talvorin
