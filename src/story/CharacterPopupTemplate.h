#pragma once
// Builds the route popup: the panel with its name, books and progress rows, the four sections
// (reading, will continue soon, endings, all done) and the footer with the character menu button.

namespace Engine {
class GameObject;
}

namespace Talvorin {

class CharacterPopup;

struct CharacterPopupTemplate {
    static constexpr float kWidth = 640;
    static constexpr float kHeight = 620;

    static CharacterPopup& Build(Engine::GameObject& parent);
};

} // namespace Talvorin
