/*
 * Builds the objects of an accordion in code. MakeList comes first, because MakeEntry and MakeBody
 * hang their nodes under the content of the accordion it returns. Neither of them adds to the
 * accordion's items: the caller passes the entry to AddEntry and then calls Setup, which puts the
 * parts in place and closes or opens them.
 */
#include "ui/AccordionBuilder.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "ui/Accordion.h"
#include "ui/AccordionEntry.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/SuperToggle.h"
#include "ui/SuperToggleGroup.h"

namespace Talvorin {

using namespace UITemplateKit;

Accordion& AccordionBuilder::MakeList(Engine::GameObject& parent, Engine::Vector2 size) {
    auto* scroll = Node("AccordionScroll", &parent, size);
    Engine::GameObject* content = &AddVerticalScroll(*scroll).gameObject();
    scroll->AddComponent<Engine::Image>().SetColor({1, 1, 1, 0.15f});
    // These three parts go on before the accordion, which looks for them on its own object. It
    // does so only once, so a part added after that would not be found.
    content->AddComponent<Engine::VerticalLayoutGroup>();
    content->AddComponent<Engine::ContentSizeFitter>();
    content->AddComponent<SuperToggleGroup>();
    return content->AddComponent<Accordion>();
}

AccordionEntry AccordionBuilder::MakeEntry(Accordion& accordion, const std::string& title, float headerHeight,
                                           float bodyHeight, Engine::Color bodyColor) {
    Engine::GameObject& content = accordion.gameObject();
    // The width of 0 does not matter, as the accordion's layout group controls and stretches the
    // width of its children.
    auto* headerObject = Node(title + "Header", &content, {0, headerHeight});
    PreferredSize(*headerObject, -1, headerHeight);
    auto& headerImage = headerObject->AddComponent<Engine::Image>();
    headerImage.SetColor({0.55f, 0.35f, 0.7f, 1});
    auto& toggle = headerObject->AddComponent<SuperToggle>();
    toggle.targetGraphic = &headerImage;
    auto& header = headerObject->AddComponent<AccordionItemHeader>();
    header.headerBody = &Rect(*headerObject);
    header.toggle = &toggle;
    AddLabel(*Fill("Label", headerObject), title, 48);

    AccordionEntry entry;
    entry.header = &header;
    // The body gets the same height that the entry keeps as its default below, so the two agree.
    entry.item = &MakeBody(accordion, title, bodyHeight, bodyColor);
    entry.defaultHeaderHeight = headerHeight;
    entry.defaultItemHeight = bodyHeight;
    return entry;
}

AccordionItem& AccordionBuilder::MakeBody(Accordion& accordion, const std::string& title, float bodyHeight,
                                          Engine::Color bodyColor) {
    auto* body = Node(title + "Body", &accordion.gameObject(), {0, bodyHeight});
    body->AddComponent<Engine::LayoutElement>().SetPreferredHeight(bodyHeight);
    // Lets the accordion fade the body and its contents together when the entry opens.
    body->AddComponent<Engine::CanvasGroup>();
    // Clips the contents to the body's rectangle, so they do not spill over the next header while
    // the body is partly closed.
    body->AddComponent<Engine::RectMask2D>();
    // The colour sits on an inner node that fills the body, leaving the outer node to carry the
    // height, the fade and the mask.
    auto* inner = Fill("Content", body);
    inner->AddComponent<Engine::Image>().SetColor(bodyColor);
    auto& item = body->AddComponent<AccordionItem>();
    item.contentTransform = &Rect(*inner);
    return item;
}

} // namespace Talvorin
