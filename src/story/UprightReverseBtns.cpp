/*
 * Dresses the header of one ending's section and keeps the panel behind its books as tall as they
 * are. SetupSolo picks the upright or reversed button and sets its banner, seal, text gradient and
 * locked notice from the state, leaving the panel hidden. SetupSectionBackground comes after it,
 * since it shows the panel again, takes over the book entries and subscribes to their height
 * changes. Each change then runs through UpdateHeightInternal, which sums the heights, to
 * SetSectionBackgroundHeight, which applies the result.
 */
#include "story/UprightReverseBtns.h"

#include <string>

#include "core/app/Characters.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "runtime/Format.h"
#include "save/SaveFileManager.h"
#include "story/StoryManagers.h"
#include "ui/Accordion.h"
#include "ui/AccordionItem.h"
#include "ui/ModalBuilder.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Without a localization manager the key itself is shown behind two colons, such as
// "::uprev.desc".
std::string Text(const std::string& key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : "::" + key;
}

// Moves the rect so that its pivot sits at `local` in its parent's space.
void SetLocalPosition(Engine::RectTransform& rect, Engine::Vector2 local) {
    // Works by difference, so the rect's anchors need not be known. At local (30, 5) with target
    // (0, -14), the anchored position shifts by (-30, -19).
    const Engine::Vector3 now = rect.localPositionInParent();
    rect.SetAnchoredPosition(rect.anchoredPosition() + Engine::Vector2(local.x - now.x, local.y - now.y));
}

void SetLocalX(Engine::RectTransform& rect, float x) { SetLocalPosition(rect, {x, rect.localPositionInParent().y}); }

void SetAnchorsAt(Engine::RectTransform& rect, Engine::Vector2 point) {
    // The size must be read before the anchors move, because sizeDelta is relative to them. Once
    // both anchors meet in one point, sizeDelta is the full size, so writing it back keeps the
    // rect as large as it was, even if it was stretched before.
    const Engine::Vector2 size = rect.rect().size();
    rect.SetAnchors(point, point);
    rect.SetPivot(point);
    rect.SetSizeDelta(size);
}

} // namespace

// The list is written by hand: bgSpacing and bgItems are left out on purpose and start at their
// defaults in the copy. A new field that clones should carry has to be added here.
UprightReverseBtns::UprightReverseBtns(const UprightReverseBtns& other)
    : Engine::Cloneable<UprightReverseBtns>(other), uprightBtn(other.uprightBtn), uprightText(other.uprightText),
      uprightSeal(other.uprightSeal), reverseBtn(other.reverseBtn), reverseText(other.reverseText),
      reverseSeal(other.reverseSeal), uprightGradient(other.uprightGradient), reverseGradient(other.reverseGradient),
      completedGradient(other.completedGradient), uprightBanner(other.uprightBanner),
      reverseBanner(other.reverseBanner), completedBanner(other.completedBanner),
      uprightSealLocked(other.uprightSealLocked), uprightSealUnlocked(other.uprightSealUnlocked),
      uprightSealCompleted(other.uprightSealCompleted), reverseSealLocked(other.reverseSealLocked),
      reverseSealUnlocked(other.reverseSealUnlocked), reverseSealCompleted(other.reverseSealCompleted),
      sectionBackground(other.sectionBackground), uprightBackground(other.uprightBackground),
      reverseBackground(other.reverseBackground), layout(other.layout), rtSectionBackground(other.rtSectionBackground) {
}

void UprightReverseBtns::Awake() {
    // References that are already set are kept; only empty ones are looked up.
    if (!layout)
        layout = gameObject().GetComponent<Engine::LayoutElement>();
    if (!rtSectionBackground && sectionBackground)
        rtSectionBackground = sectionBackground->gameObject().GetComponent<Engine::RectTransform>();
}

void UprightReverseBtns::OnDestroy() {
    // Must run before the clear, since the entries are the only way from here to the items being
    // listened to.
    DropHeightListeners();
    bgItems.clear();
    for (Engine::Button* button : {uprightBtn.Get(), reverseBtn.Get()}) {
        if (button)
            button->onClick.RemoveAllListeners();
    }
}

void UprightReverseBtns::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(uprightBtn, uprightText, uprightSeal, reverseBtn, reverseText, reverseSeal, sectionBackground, layout,
                  rtSectionBackground);
    for (auto& entry : bgItems)
        visitor.Visit(entry.header, entry.item, entry.padding);
}

void UprightReverseBtns::DropHeightListeners() {
    for (auto& entry : bgItems) {
        if (entry.item)
            entry.item->ResetHeightListeners();
    }
}

Engine::Button* UprightReverseBtns::ShownButton(bool reverse) const {
    return reverse ? reverseBtn.Get() : uprightBtn.Get();
}

void UprightReverseBtns::SetupSolo(MenuChoiceType end, URState state, bool anyEndingUnlocked, int buttonHeight) {
    if (layout) {
        layout->SetMinHeight(float(buttonHeight));
        layout->SetPreferredHeight(float(buttonHeight));
    }
    // Anything but Reversed, None included, counts as upright.
    const bool reverse = end == MenuChoiceType::Reversed;
    if (reverseBtn)
        reverseBtn->gameObject().SetActive(reverse);
    if (uprightBtn)
        uprightBtn->gameObject().SetActive(!reverse);
    if (Engine::Button* shown = ShownButton(reverse))
        shown->SetInteractable(state == URState::Locked);
    SetButtonImage(state == URState::Completed, reverse);
    SetSealImage(state, reverse);
    SetTextGradient(state == URState::Completed, reverse);
    SetUpButtonPopupText(state, reverse, anyEndingUnlocked);
    if (sectionBackground)
        sectionBackground->gameObject().SetActive(false);
}

void UprightReverseBtns::SetupSectionBackground(const Accordion& accordion, std::vector<AccordionEntry> books,
                                                bool reverse) {
    if (sectionBackground) {
        sectionBackground->SetSprite(reverse ? reverseBackground : uprightBackground);
        sectionBackground->SetNativeSize();
        sectionBackground->SetType(Engine::ImageType::Sliced);
    }
    // Kept because later height changes call UpdateHeightInternal without the accordion at hand.
    bgSpacing = accordion.SpacingV();
    // The old books let go of their listeners before the list is replaced; afterwards they could
    // no longer be reached through it.
    DropHeightListeners();
    bgItems = std::move(books);
    Engine::Ref<UprightReverseBtns> self = this;
    for (auto& entry : bgItems) {
        if (!entry.item)
            continue;
        entry.item->ResetHeightListeners();
        // The callback holds a Ref and tests it instead of capturing a bare this, so a height
        // change that finds no header does nothing.
        entry.item->heightChanged().Subscribe([self] {
            if (self)
                self->UpdateHeightInternal();
        });
    }
    if (sectionBackground) {
        sectionBackground->gameObject().SetActive(true);
        // Starts transparent; the height update below decides whether the panel becomes visible.
        sectionBackground->SetColor(sectionBackground->color().WithAlpha(0));
    }
    UpdateHeightInternal();
    if (rtSectionBackground)
        SetLocalPosition(*rtSectionBackground, {0, kBackgroundOffsetY});
    if (Engine::RectTransform* button = GetButtonRectTransform(reverse))
        SetLocalPosition(*button, {0, kBackgroundOffsetY});
}

void UprightReverseBtns::UpdateHeightInternal() {
    // Starts at half the header, because the panel begins near the header's middle, then adds each
    // book with one spacing. With a header of 100, spacing 10 and books of 200 and 50: 50 + 10 +
    // 210 + 60 = 330, plus the tail of 25 gives 355.
    float h = (layout ? layout->preferredHeight() : 0.0f) * 0.5f + bgSpacing;
    for (const auto& entry : bgItems)
        h += entry.CalculateHeight() + bgSpacing;
    SetSectionBackgroundHeight(h + kBackgroundTail);
}

void UprightReverseBtns::SetSectionBackgroundHeight(float h) {
    if (sectionBackground) {
        // Below half a unit the panel turns transparent and keeps a height of 1 rather than
        // collapsing: 0.3 gives alpha 0 and height 1. The object stays active, so a later, larger
        // height brings it back.
        const bool shown = h >= 0.5f;
        sectionBackground->SetColor(sectionBackground->color().WithAlpha(shown ? 1.0f : 0.0f));
        if (!shown)
            h = 1.0f;
    }
    if (rtSectionBackground)
        rtSectionBackground->SetSizeDelta({rtSectionBackground->sizeDelta().x, h});
}

ButtonHighlight& UprightReverseBtns::GetButtonImage(bool completed, bool reverse) {
    if (completed)
        return completedBanner;
    return reverse ? reverseBanner : uprightBanner;
}

void UprightReverseBtns::SetButtonImage(bool completed, bool reverse) {
    SetButtonImage(GetButtonImage(completed, reverse), reverse);
}

void UprightReverseBtns::SetButtonImage(ButtonHighlight& sprites, bool reverse) {
    if (Engine::Button* shown = ShownButton(reverse))
        sprites.SetHighlighted(*shown, false, false);
}

std::shared_ptr<Engine::Sprite> UprightReverseBtns::GetSprite(URState state, bool reverse) const {
    switch (state) {
    case URState::Locked: return reverse ? reverseSealLocked : uprightSealLocked;
    case URState::UnLocked: return reverse ? reverseSealUnlocked : uprightSealUnlocked;
    case URState::Completed: return reverse ? reverseSealCompleted : uprightSealCompleted;
    }
    return nullptr;
}

void UprightReverseBtns::SetSealImage(URState state, bool reverse) {
    Engine::Image* seal = reverse ? reverseSeal.Get() : uprightSeal.Get();
    if (state == URState::Locked) {
        // A locked banner hugs its side of the list, its seal at the outer end.
        if (Engine::RectTransform* button = GetButtonRectTransform(reverse)) {
            // Anchors and pivot go to the side first, since the anchored position is measured from
            // them; x 0 then puts the banner's outer edge flush with its parent's edge. The height
            // on screen keeps its anchored y.
            reverse ? SetAnchorsMiddleRight(*button) : SetAnchorsMiddleLeft(*button);
            button->SetAnchoredPosition({0, button->anchoredPosition().y});
        }
        if (auto* rect = seal ? seal->gameObject().GetComponent<Engine::RectTransform>() : nullptr)
            SetLocalX(*rect, reverse ? -kLockedSealX : kLockedSealX);
    }
    if (seal) {
        seal->SetSprite(GetSprite(state, reverse));
        // Has to follow SetSprite, as the size is taken from the sprite just assigned; the three
        // states' seals may differ in size.
        seal->SetNativeSize();
    }
}

const UprightReverseBtns::Gradient& UprightReverseBtns::GetGradient(bool completed, bool reverse) const {
    if (completed)
        return completedGradient;
    return reverse ? reverseGradient : uprightGradient;
}

void UprightReverseBtns::SetTextGradient(bool completed, bool reverse) {
    SetTextGradient(GetGradient(completed, reverse), reverse);
}

void UprightReverseBtns::SetTextGradient(const Gradient& gradient, bool reverse) {
    // The gradient multiplies the label's colour: white leaves it as drawn.
    if (Engine::TextLabel* text = reverse ? reverseText.Get() : uprightText.Get()) {
        text->SetColor(Engine::Color::White());
        text->SetColorGradient(gradient);
    }
}

void UprightReverseBtns::SetUpButtonPopupText(URState state, bool reverse, bool anyEndingUnlocked) {
    Engine::Button* shown = ShownButton(reverse);
    // Unlocked and completed banners get no listener here.
    if (state != URState::Locked || !shown)
        return;
    // The side and the unlocked flag are fixed at setup, while the save slot and the texts are
    // looked up at the moment of the tap.
    shown->onClick.AddListener([reverse, anyEndingUnlocked] {
        UIHost::PlayButtonClick();
        SaveFileManager* story = StoryManagers::Story();
        // The current slot's number is read directly as a character, so the two numberings must
        // stay aligned; with no story manager it falls back to 0.
        const auto character = static_cast<Characters>(story ? story->CurrSaveSlot() : 0);
        const std::string name = Runtime::EnumToString(character);
        // If some ending is already unlocked, the text names the character and the missing side,
        // for instance with "app.reverse" for a reversed banner; otherwise it takes the
        // character's name alone.
        const std::string body = anyEndingUnlocked ? Runtime::Format(Text("uprev.locked.desc"), name,
                                                                     Text(reverse ? "app.reverse" : "app.upright"))
                                                   : Runtime::Format(Text("uprev.desc"), name);
        // The body is already translated and filled in, so it goes in as plain text, whereas title
        // and button are passed as keys.
        ModalBuilder().Title("uprev.title").DescriptionUnlocalized(body).GreenButton0(ButtonType::Default, "app.ok");
    });
}

Engine::RectTransform* UprightReverseBtns::GetButtonRectTransform(bool reverse) const {
    // Null when that side has no button, so callers test the result before moving anything.
    Engine::Button* button = ShownButton(reverse);
    return button ? button->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
}

void UprightReverseBtns::SetAnchorsMiddleLeft(Engine::RectTransform& rect) { SetAnchorsAt(rect, {0, 0.5f}); }

void UprightReverseBtns::SetAnchorsMiddleRight(Engine::RectTransform& rect) { SetAnchorsAt(rect, {1, 0.5f}); }

void UprightReverseBtns::SetAnchorsMiddleCenter(Engine::RectTransform& rect) { SetAnchorsAt(rect, {0.5f, 0.5f}); }

} // namespace Talvorin
