/*
 * Builds the tales screen's object under a parent and gives the view the accordion and the two
 * button sprite pairs it works with; no tale is added here.
 */
#include "story/TalesViewTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "story/TalesView.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

ButtonHighlight Sprites(const char* normal, const char* highlighted) {
    ButtonHighlight sprites;
    sprites.normalDefault = LoadSprite(normal);
    sprites.highlightedDefault = LoadSprite(highlighted);
    return sprites;
}

} // namespace

TalesView& TalesViewTemplate::Build(Engine::GameObject& parent) {
    auto* object = Fill("TalesView", &parent);
    auto& view = object->AddComponent<TalesView>();
    auto& list = AccordionBuilder::MakeList(*object, {900, 1400});
    view.mainAccordion = &list;
    // In both pairs the plain button is the normal look and the unread picture the highlighted
    // one; swapped arguments would mark read tales as new.
    view.normalButton = Sprites(UIAssetPaths::kButtonGreen, kReadButtonNew);
    view.pufButton = Sprites(UIAssetPaths::kButtonPurple, kReadButtonCoinsNew);
    return view;
}

} // namespace Talvorin
