#pragma once
// The header of one tale in the tales list: its banner picture, and the panel that reaches
// from the banner's middle down behind the tale's body, following the body's height.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/AccordionEntry.h"

namespace Engine {
class Button;
class Image;
class RectTransform;
class Sprite;
} // namespace Engine

namespace Talvorin {

class SuperToggle;

class TaleBanner : public Engine::Cloneable<TaleBanner> {
public:
    // Below this the panel would be a sliver: it is drawn transparent instead.
    static constexpr float kMinSectionHeight = 0.5f;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> headerBackground;
    Engine::Ref<SuperToggle> toggle;
    Engine::Ref<Engine::Image> sectionBackground;
    Engine::Ref<Engine::RectTransform> sectionBackgroundRect;
    AccordionEntry sectionEntry;
    float buttonHeight = 0.0f;

    // Shows `sprite` as the banner (none: no picture) and hides the section panel.
    void Setup(std::shared_ptr<Engine::Sprite> sprite);
    // The panel follows the entry's body from now on; half the read button sticks out below it.
    void SetupSectionBackground(const AccordionEntry& entry, float readButtonHeight);
    float GetSectionBackgroundWidth() const;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void SizeSectionBackground();
};

} // namespace Talvorin
