/*
 * Fills a screen header's picture and subtitle; either part may be absent, and its setter then
 * does nothing.
 */
#include "ui/HeaderWrap.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/ReferenceVisitor.h"

namespace Talvorin {

void HeaderWrap::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(headerImage, subTitle); }

void HeaderWrap::SetHeaderImage(std::shared_ptr<Engine::Sprite> s) {
    if (headerImage)
        headerImage->SetSprite(std::move(s));
}

void HeaderWrap::SetSubtitle(const std::string& locKey, Engine::Color c, DataBase db) {
    if (!subTitle)
        return;
    auto* localization = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown, marked with a prefix: "title"
    // appears as "::title".
    subTitle->SetText(localization ? localization->GetText(locKey, db) : "::" + locKey);
    subTitle->SetColor(c);
}

} // namespace Talvorin
