/*
 * Builds the object tree of one book banner and wires it to the toggle that opens the book. Build
 * creates the row asleep, fills in the sprites and three hidden backgrounds, then wakes it and
 * selects the left one. The decorations start hidden too, and BookBanner switches them on later.
 */
#include "story/BookBannerTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/BookBanner.h"
#include "ui/AccordionItemHeader.h"
#include "ui/SuperToggle.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

constexpr float kDecorationSize = 56.0f;

// The owned sprite goes in the highlighted slot because ShowBoughtBanner passes ownership as the
// highlight flag.
ButtonHighlight Sprites(const char* normal, const char* owned) {
    ButtonHighlight sprites;
    sprites.normalDefault = LoadSprite(normal);
    sprites.highlightedDefault = LoadSprite(owned);
    return sprites;
}

Engine::Image& Decoration(Engine::GameObject& parent, const char* name, const char* sprite, Engine::Vector2 anchor,
                          Engine::Vector2 position, Engine::Vector2 size) {
    auto* object = Node(name, &parent, size);
    auto& rect = Rect(*object);
    Anchor(rect, anchor, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    auto& image = AddImage(*object, sprite);
    // The picture is only decoration and must not catch taps meant for the toggle beneath it.
    image.SetRaycastTarget(false);
    object->SetActive(false);
    return image;
}

// One background stretched over the row less `left` and `right`.
BookBanner::BookBannerBackground Background(Engine::GameObject& root, const char* name, const char* sprite, float left,
                                            float right) {
    BookBanner::BookBannerBackground side;
    auto* object = Fill(name, &root);
    auto& rect = Rect(*object);
    // The right inset is negated because offsets count from the parent's edges: a left banner,
    // with 0 and 120, ends 120 short of the row's right edge.
    rect.SetOffsetMin({left, 0});
    rect.SetOffsetMax({-right, 0});
    AddImage(*object, sprite);
    side.background = object;
    auto* text = Fill("Text", object);
    side.bannerText = &AddLabel(*text, "", 36, Engine::TextAlignment::Center, Engine::Color(0, 0, 0, 1));
    // Both open-book pictures take the same place, which works because SetBannerOpen never shows
    // them together.
    side.openOwned = &Decoration(*object, "OpenOwned", BookBannerTemplate::kOpenOwned, {1, 0.5f}, {-kDecorationSize, 0},
                                 {kDecorationSize, kDecorationSize});
    side.openNotOwned = &Decoration(*object, "OpenNotOwned", BookBannerTemplate::kOpenNotOwned, {1, 0.5f},
                                    {-kDecorationSize, 0}, {kDecorationSize, kDecorationSize});
    // The ribbon hangs from the banner's lower edge.
    side.bookmarkObject =
        &Decoration(*object, "Bookmark", BookBannerTemplate::kBookmark, {0, 0}, {70, -10}, {36, 72}).gameObject();
    object->SetActive(false);
    return side;
}

} // namespace

AccordionItemHeader& BookBannerTemplate::Build(Engine::GameObject& content, const std::string& name) {
    auto* object = Node(name, &content, {0, kHeight});
    // Built inactive so the banner wakes with its sprites in place.
    object->SetActive(false);
    PreferredSize(*object, -1, kHeight);
    auto& toggle = object->AddComponent<SuperToggle>();
    auto& header = object->AddComponent<AccordionItemHeader>();
    header.headerBody = &Rect(*object);
    header.toggle = &toggle;
    auto& banner = object->AddComponent<BookBanner>();
    // The accordion header and the banner share this one toggle, so the control that opens the
    // book also carries the ownership look.
    banner.button = &toggle;
    banner.highlightSides = Sprites(kSide, kSideOwned);
    banner.highlightCenter = Sprites(kCenter, kCenterOwned);
    banner.backgroundLeft = Background(*object, "BackgroundLeft", kSide, 0, kSideInset);
    banner.backgroundCenter = Background(*object, "BackgroundCenter", kCenter, 0, 0);
    banner.backgroundRight = Background(*object, "BackgroundRight", kSide, kSideInset, 0);
    // Waking comes after the backgrounds are assigned: Awake copies the highlight sets into them,
    // and a later assignment would replace those with empty ones.
    object->SetActive(true);
    // Until this call all three backgrounds are hidden and the toggle has no target graphic from
    // the banner; callers can choose another alignment afterwards.
    banner.Setup(BookBanner::BannerAlignment::Left);
    return header;
}

} // namespace Talvorin
