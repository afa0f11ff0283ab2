#pragma once
// Lays out a book's banner as an accordion header: the toggle that opens the book, and the
// left, centred and right backgrounds, each with its text, open-book decorations and bookmark.

#include <array>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class AccordionItemHeader;

class BookBannerTemplate {
public:
    static constexpr float kHeight = 120.0f;
    // A side banner leaves this much of the row free on its other side.
    static constexpr float kSideInset = 120.0f;

    static constexpr const char* kSide = "Assets/Art/Story/BookBannerSide.png";
    static constexpr const char* kSideOwned = "Assets/Art/Story/BookBannerSideOwned.png";
    static constexpr const char* kCenter = "Assets/Art/Story/BookBannerCenter.png";
    static constexpr const char* kCenterOwned = "Assets/Art/Story/BookBannerCenterOwned.png";
    static constexpr const char* kOpenOwned = "Assets/Art/Story/BookOpenOwned.png";
    static constexpr const char* kOpenNotOwned = "Assets/Art/Story/BookOpenNotOwned.png";
    static constexpr const char* kBookmark = "Assets/Art/Story/Bookmark.png";
    // Every picture above, for the bundle check.
    static constexpr std::array<std::string_view, 7> kSprites = {
        kSide, kSideOwned, kCenter, kCenterOwned, kOpenOwned, kOpenNotOwned, kBookmark,
    };

    // A header named `name` under `content` (the accordion's), carrying a `BookBanner`.
    static AccordionItemHeader& Build(Engine::GameObject& content, const std::string& name);
};

} // namespace Talvorin
