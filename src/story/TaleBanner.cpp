/*
 * Shows a tale's banner picture and sizes the panel behind its body. Setup comes first and clears
 * any earlier section; SetupSectionBackground then stores the entry and subscribes to its body's
 * height, so each change runs SizeSectionBackground again.
 */
#include "story/TaleBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/SuperToggle.h"

namespace Talvorin {

void TaleBanner::Setup(std::shared_ptr<Engine::Sprite> sprite) {
    if (headerBackground) {
        // Hidden first, so a missing sprite leaves no earlier picture showing.
        headerBackground->gameObject().SetActive(false);
        if (sprite) {
            headerBackground->SetSprite(std::move(sprite));
            headerBackground->gameObject().SetActive(true);
        }
    }
    // With the entry emptied, SizeSectionBackground returns early until a new entry is set.
    sectionEntry = {};
    if (button)
        button->targetGraphic = headerBackground.Get();
    if (sectionBackground)
        sectionBackground->gameObject().SetActive(false);
}

void TaleBanner::SetupSectionBackground(const AccordionEntry& entry, float readButtonHeight) {
    sectionEntry = entry;
    buttonHeight = readButtonHeight;
    if (AccordionItem* item = sectionEntry.item.Get()) {
        // Keeps repeated set-ups from adding up subscriptions.
        item->ResetHeightListeners();
        // The reference lets the callback notice that the banner is gone.
        Engine::Ref<TaleBanner> self = this;
        item->heightChanged().Subscribe([self] {
            if (self)
                self->SizeSectionBackground();
        });
    }
    if (sectionBackground) {
        sectionBackground->SetColor(sectionBackground->color().WithAlpha(0.0f));
        sectionBackground->gameObject().SetActive(true);
    }
    SizeSectionBackground();
}

void TaleBanner::SizeSectionBackground() {
    if (!sectionBackground || !sectionBackgroundRect || !sectionEntry.header || !sectionEntry.item)
        return;
    // Reaches from the header's middle to the read button's middle: a header of 320, a body of 500
    // and a button of 100 give 160 + 500 - 50 = 610.
    float height =
        sectionEntry.header->GetHeight() * 0.5f + sectionEntry.item->GetPreferredHeight() - buttonHeight * 0.5f;
    const bool shown = height >= kMinSectionHeight;
    if (!shown)
        height = 1.0f;
    sectionBackground->SetColor(sectionBackground->color().WithAlpha(shown ? 1.0f : 0.0f));
    // Changes the height only; the width stays as laid out.
    sectionBackgroundRect->SetSizeDelta({sectionBackgroundRect->sizeDelta().x, height});
}

float TaleBanner::GetSectionBackgroundWidth() const {
    return sectionBackgroundRect ? sectionBackgroundRect->rect().width : 0.0f;
}

void TaleBanner::VisitReferences(Engine::ReferenceVisitor& visitor) {
    Component::VisitReferences(visitor);
    visitor.Visit(button, headerBackground, toggle, sectionBackground, sectionBackgroundRect, sectionEntry.header,
                  sectionEntry.item, sectionEntry.padding);
}

} // namespace Talvorin
