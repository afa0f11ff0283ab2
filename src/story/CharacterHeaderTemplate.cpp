/*
 * Builds the banner header with an empty image and an empty subtitle, to be filled in later.
 */
#include "story/CharacterHeaderTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/HeaderWrap.h"

namespace Talvorin {

using namespace UITemplateKit;

HeaderWrap& CharacterHeaderTemplate::Build(Engine::GameObject& view) {
    auto* object = Node("Header", &view, {kWidth, kHeight}, {0, kCentreY});
    auto& header = object->AddComponent<HeaderWrap>();
    // The image is made before the subtitle so that the text is drawn over it. With its centre at
    // 490 and a height of 170, the header spans y 405 to 575.
    header.headerImage = &AddImage(*Fill("HeaderImage", object), "", Engine::Color::White(), ImageFit::Stretch);
    header.headerImage->SetRaycastTarget(false);
    header.subTitle = &AddLabel(*Fill("Subtitle", object), "", 52, Engine::TextAlignment::Center);
    return header;
}

} // namespace Talvorin
