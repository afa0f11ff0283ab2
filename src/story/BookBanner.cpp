/*
 * Switches one banner between three prepared backgrounds and passes text, ownership look and
 * decorations to the one in use. Setup chooses the background through currentBackground, and the
 * later setters write only there, so Setup has to come first: a change of alignment carries no
 * text or state over. The parts of a background are optional and skipped when absent, whereas
 * currentBackground itself is used unchecked and must always point at one of the banner's own
 * three members.
 */
#include "story/BookBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "save/AppSaveFileManager.h"
#include "story/StoryManagers.h"

namespace Talvorin {

// At most one of the two pictures shows: open and owned gives the first, open and not owned the
// second, closed neither.
void BookBanner::BookBannerBackground::SetBannerOpen(bool open, bool owned) {
    if (openOwned)
        openOwned->gameObject().SetActive(open && owned);
    if (openNotOwned)
        openNotOwned->gameObject().SetActive(open && !owned);
}

void BookBanner::BookBannerBackground::SetText(const std::string& text) {
    if (bannerText)
        bannerText->SetText(text);
}

void BookBanner::BookBannerBackground::SetBookmark(bool shown) {
    if (bookmarkObject)
        bookmarkObject->SetActive(shown);
}

// Moves both side edges inwards by v, so 20 makes a stretched background 40 narrower than its
// parent. The offsets are set, not added: repeating the call changes nothing, and an earlier
// horizontal inset is replaced. The vertical offsets are kept.
void BookBanner::BookBannerBackground::ShrinkH(int v) {
    auto* rect = background ? background->GetComponent<Engine::RectTransform>() : nullptr;
    if (!rect)
        return;
    rect->SetOffsetMin({float(v), rect->offsetMin().y});
    rect->SetOffsetMax({float(-v), rect->offsetMax().y});
}

Engine::Image* BookBanner::BookBannerBackground::Image() const {
    return background ? background->GetComponent<Engine::Image>() : nullptr;
}

void BookBanner::BookBannerBackground::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(background, bannerText, openOwned, openNotOwned, bookmarkObject);
}

// A copied pointer would still aim into the other banner. The left background needs no test here,
// because the member's default already points at it.
BookBanner::BookBanner(const BookBanner& other)
    : Engine::Cloneable<BookBanner>(other), button(other.button), highlightSides(other.highlightSides),
      highlightCenter(other.highlightCenter), backgroundLeft(other.backgroundLeft),
      backgroundCenter(other.backgroundCenter), backgroundRight(other.backgroundRight) {
    // The copy points at its own backgrounds.
    if (other.currentBackground == &other.backgroundCenter)
        currentBackground = &backgroundCenter;
    else if (other.currentBackground == &other.backgroundRight)
        currentBackground = &backgroundRight;
}

// Overwrites the highlights of all three backgrounds, so the two shared sets must be filled in
// before the banner wakes.
void BookBanner::Awake() {
    backgroundLeft.highLights = highlightSides;
    backgroundRight.highLights = highlightSides;
    backgroundCenter.highLights = highlightCenter;
}

// Hides the backgrounds but leaves currentBackground as it was; Setup then shows the chosen one.
void BookBanner::Reset() {
    for (BookBannerBackground* side : {&backgroundLeft, &backgroundCenter, &backgroundRight})
        if (side->background)
            side->background->SetActive(false);
}

void BookBanner::Setup(BannerAlignment alignment) {
    Reset();
    switch (alignment) {
    case BannerAlignment::Left: currentBackground = &backgroundLeft; break;
    case BannerAlignment::Right: currentBackground = &backgroundRight; break;
    case BannerAlignment::Center: currentBackground = &backgroundCenter; break;
    }
    if (currentBackground->background)
        currentBackground->background->SetActive(true);
    // The button must follow the visible background, or its look would be applied to a hidden
    // image.
    if (button)
        button->targetGraphic = currentBackground->Image();
}

// Without an app save manager the book counts as not owned.
void BookBanner::ShowBoughtBanner(Characters character, int book) {
    AppSaveFileManager* app = StoryManagers::App();
    ShowBoughtBanner(app && app->IsBookOwned(character, book));
}

void BookBanner::ShowBoughtBanner(bool owned) {
    if (button)
        currentBackground->highLights.SetHighlighted(*button, owned, false);
    if (currentBackground->bannerText)
        currentBackground->bannerText->SetColor(owned ? Engine::Color::White() : Engine::Color(0, 0, 0, 1));
}

void BookBanner::SetBannerOpen(bool open, bool owned) { currentBackground->SetBannerOpen(open, owned); }

void BookBanner::SetText(const std::string& text) { currentBackground->SetText(text); }

void BookBanner::SetBookmark(bool shown) { currentBackground->SetBookmark(shown); }

void BookBanner::SetShrinkH(int v) { currentBackground->ShrinkH(v); }

// Book 11 is left, 12 centred, 13 to 19 right, and 20 onwards centred again.
BookBanner::BannerAlignment BookBanner::AlignmentFor(int bookNumber) {
    if (bookNumber < 12)
        return BannerAlignment::Left;
    if (bookNumber == 12 || bookNumber >= 20)
        return BannerAlignment::Center;
    return BannerAlignment::Right;
}

void BookBanner::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(button);
    backgroundLeft.VisitReferences(visitor);
    backgroundCenter.VisitReferences(visitor);
    backgroundRight.VisitReferences(visitor);
}

} // namespace Talvorin
