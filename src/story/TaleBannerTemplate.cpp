#include "story/TaleBannerTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "story/TaleBanner.h"
#include "ui/AccordionBuilder.h"
#include "ui/AccordionItemHeader.h"
#include "ui/SuperToggle.h"

namespace Talvorin {

using namespace UITemplateKit;

AccordionEntry TaleBannerTemplate::Build(Accordion& accordion, const std::string& name) {
    // The body stays clear: the section panel behind it is the tale's background.
    AccordionEntry entry = AccordionBuilder::MakeEntry(accordion, name, kHeight, 0, {1, 1, 1, 0});
    Engine::GameObject& header = entry.header->gameObject();
    // The title is in the body's text; the banner is a picture.
    if (auto* label = header.GetComponentInChildren<Engine::TextLabel>(true))
        label->gameObject().SetActive(false);

    // From the banner's middle downwards, drawn under the banner and the body.
    auto* section = Node("SectionBackground", &header, {kWidth, 1});
    Engine::RectTransform& sectionRect = Rect(*section);
    Anchor(sectionRect, {0.5f, 0.5f}, {0.5f, 1.0f});
    sectionRect.SetAnchoredPosition({0, 0});
    auto& sectionImage = AddImage(*section, kSectionSprite);
    sectionImage.SetRaycastTarget(false);
    section->SetActive(false);

    auto* picture = Fill("HeaderBackground", &header);
    auto& pictureImage = AddImage(*picture, "", Engine::Color::White(), ImageFit::Stretch);
    pictureImage.SetRaycastTarget(false);
    picture->SetActive(false);

    auto& banner = header.AddComponent<TaleBanner>();
    banner.button = entry.header->toggle.Get();
    banner.toggle = entry.header->toggle.Get();
    banner.headerBackground = &pictureImage;
    banner.sectionBackground = &sectionImage;
    banner.sectionBackgroundRect = &sectionRect;
    return entry;
}

} // namespace Talvorin
