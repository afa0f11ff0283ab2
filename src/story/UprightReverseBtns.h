#pragma once
// The section header of one ending's finale books on the book screen: the ending's banner with
// a seal by state, a notice when a locked banner is tapped, and a coloured background behind
// the section's books that follows their heights as the accordion opens and closes.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextGradient.h"
#include "save/MenuChoiceType.h"
#include "ui/AccordionEntry.h"
#include "ui/ButtonHighlight.h"

namespace Engine {
class Button;
class Image;
class LayoutElement;
class RectTransform;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class Accordion;

class UprightReverseBtns : public Engine::Cloneable<UprightReverseBtns> {
public:
    enum class URState { Locked = 0, UnLocked = 1, Completed = 2 };
    using Gradient = Engine::TextGradient;

    // The background starts this far below the header's middle and reaches this far past the
    // section's last book.
    static constexpr float kBackgroundOffsetY = -14.0f;
    static constexpr float kBackgroundTail = 25.0f;
    // A locked banner's seal sits this far in from the banner's outer edge.
    static constexpr float kLockedSealX = 37.0f;

    Engine::Ref<Engine::Button> uprightBtn;
    Engine::Ref<Engine::TextLabel> uprightText;
    Engine::Ref<Engine::Image> uprightSeal;
    Engine::Ref<Engine::Button> reverseBtn;
    Engine::Ref<Engine::TextLabel> reverseText;
    Engine::Ref<Engine::Image> reverseSeal;
    Gradient uprightGradient;
    Gradient reverseGradient;
    Gradient completedGradient;
    ButtonHighlight uprightBanner;
    ButtonHighlight reverseBanner;
    ButtonHighlight completedBanner;
    std::shared_ptr<Engine::Sprite> uprightSealLocked;
    std::shared_ptr<Engine::Sprite> uprightSealUnlocked;
    std::shared_ptr<Engine::Sprite> uprightSealCompleted;
    std::shared_ptr<Engine::Sprite> reverseSealLocked;
    std::shared_ptr<Engine::Sprite> reverseSealUnlocked;
    std::shared_ptr<Engine::Sprite> reverseSealCompleted;
    Engine::Ref<Engine::Image> sectionBackground;
    std::shared_ptr<Engine::Sprite> uprightBackground;
    std::shared_ptr<Engine::Sprite> reverseBackground;
    Engine::Ref<Engine::LayoutElement> layout;
    Engine::Ref<Engine::RectTransform> rtSectionBackground;
    float bgSpacing = 0.0f;
    std::vector<AccordionEntry> bgItems;

    UprightReverseBtns() = default;
    // Listeners and the section's books stay with the instance that set them up.
    UprightReverseBtns(const UprightReverseBtns& other);

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetupSolo(MenuChoiceType end, URState state, bool anyEndingUnlocked, int buttonHeight);
    void SetupSectionBackground(const Accordion& accordion, std::vector<AccordionEntry> books, bool reverse);
    void UpdateHeightInternal();
    void SetSectionBackgroundHeight(float h);

    void SetButtonImage(bool completed, bool reverse);
    void SetButtonImage(ButtonHighlight& sprites, bool reverse);
    void SetSealImage(URState state, bool reverse);
    void SetTextGradient(bool completed, bool reverse);
    void SetTextGradient(const Gradient& gradient, bool reverse);
    void SetUpButtonPopupText(URState state, bool reverse, bool anyEndingUnlocked);

    std::shared_ptr<Engine::Sprite> GetSprite(URState state, bool reverse) const;
    const Gradient& GetGradient(bool completed, bool reverse) const;
    ButtonHighlight& GetButtonImage(bool completed, bool reverse);
    Engine::RectTransform* GetButtonRectTransform(bool reverse) const;
    static void SetAnchorsMiddleLeft(Engine::RectTransform& rect);
    static void SetAnchorsMiddleRight(Engine::RectTransform& rect);
    static void SetAnchorsMiddleCenter(Engine::RectTransform& rect);

private:
    void DropHeightListeners();
    Engine::Button* ShownButton(bool reverse) const;
};

} // namespace Talvorin
