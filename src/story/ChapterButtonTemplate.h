#pragma once
// Lays out a chapter button of the book screen: the button with its label, the key and
// bookmark icons at its left end, and the lock-notice button over it.

#include <string>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class ChapterButton;

class ChapterButtonTemplate {
public:
    static constexpr float kWidth = 860.0f;
    static constexpr float kHeight = 100.0f;
    static constexpr const char* kBookmark = "Assets/Art/Story/Bookmark.png";

    // A finale book's chapters are drawn translucent so the section's background shows.
    static ChapterButton& Build(Engine::GameObject& parent, const std::string& name, bool finale);
};

} // namespace Talvorin
