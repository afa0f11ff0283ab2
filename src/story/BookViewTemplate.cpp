/*
 * Builds the book screen under the given parent: the header first, then a scrolling accordion
 * sized and centred to fill the space below it, with the view keeping references to both.
 */
#include "story/BookViewTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "story/BookView.h"
#include "story/CharacterHeaderTemplate.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/HeaderWrap.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

constexpr float kListWidth = 900.0f;
constexpr float kListBottomY = -755.0f;

} // namespace

BookView& BookViewTemplate::Build(Engine::GameObject& characterView) {
    auto* object = Fill("BookView", &characterView);
    auto& view = object->AddComponent<BookView>();
    view.header = &CharacterHeaderTemplate::Build(*object);
    // Subtracting the negative bottom edge adds it: a header ending at y 245 would give 245 + 755
    // = 1000, centred below at (245 - 755) / 2 = -255.
    constexpr float height = CharacterHeaderTemplate::kBottomY - kListBottomY;
    auto& books = AccordionBuilder::MakeList(*object, {kListWidth, height});
    // The list fills the view from under the header to the bottom.
    if (auto* scroll =
            books.gameObject().transform().parent()->parent()->gameObject().GetComponent<Engine::RectTransform>())
        scroll->SetAnchoredPosition({0, (CharacterHeaderTemplate::kBottomY + kListBottomY) * 0.5f});
    // The accordion and the row content are the same object.
    view.mainAccordion = &books;
    view.listContent = &books.gameObject();
    return view;
}

} // namespace Talvorin
