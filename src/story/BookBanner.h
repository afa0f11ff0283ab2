#pragma once
// The banner over one book's chapters on the book screen. It zig-zags down the list (left,
// right, centred for the middle and the finale books), shows the book bought by its richer
// sprites and white text, an open-book decoration while its chapters are open, and a bookmark
// on the closed book of the chapter in progress.

#include <string>

#include "core/app/Characters.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ButtonHighlight.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BookBanner : public Engine::Cloneable<BookBanner> {
public:
    enum class BannerAlignment { Left = 0, Right = 1, Center = 2 };

    struct BookBannerBackground {
        Engine::Ref<Engine::GameObject> background;
        Engine::Ref<Engine::TextLabel> bannerText;
        Engine::Ref<Engine::Image> openOwned;
        Engine::Ref<Engine::Image> openNotOwned;
        Engine::Ref<Engine::GameObject> bookmarkObject;
        ButtonHighlight highLights;

        void SetBannerOpen(bool open, bool owned);
        void SetText(const std::string& text);
        void SetBookmark(bool shown);
        void ShrinkH(int v);
        Engine::Image* Image() const;
        void VisitReferences(Engine::ReferenceVisitor& visitor);
    };

    Engine::Ref<Engine::Button> button;
    ButtonHighlight highlightSides;
    ButtonHighlight highlightCenter;
    BookBannerBackground backgroundLeft;
    BookBannerBackground backgroundCenter;
    BookBannerBackground backgroundRight;
    // One of the three above; the left one until set up.
    BookBannerBackground* currentBackground = &backgroundLeft;

    BookBanner() = default;
    BookBanner(const BookBanner& other);
    BookBanner& operator=(const BookBanner&) = delete;

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void Setup(BannerAlignment alignment);
    void Reset();
    // Whether the player owns book `book` of `character` picks the look.
    void ShowBoughtBanner(Characters character, int book);
    void ShowBoughtBanner(bool owned);
    void SetBannerOpen(bool open, bool owned);
    void SetText(const std::string& text);
    void SetBookmark(bool shown);
    void SetShrinkH(int v);

    // Left below Book XII, centred for Book XII and every finale book, right otherwise.
    static BannerAlignment AlignmentFor(int bookNumber);
};

} // namespace Talvorin
