#include "story/StoryHomeTemplate.h"

#include "story/BookView.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "story/StoryMainView.h"
#include "story/StoryView.h"
#include "story/TalesView.h"
#include "ui/TooltipBubble.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

UIMenuGroup* StoryHomeTemplate::Build(Engine::GameObject& area) {
    auto* groupObject = Fill("StoryView", &area);
    auto& group = groupObject->AddComponent<StoryView>();

    auto* home = Fill("StoryMainView", groupObject);
    auto& main = home->AddComponent<StoryMainView>();
    // The tutorials find the prologue button, the ring and the tales button by these paths.
    auto* prologue =
        Node("PrologueButton", home, {StoryMainView::kBigPrologueSize, StoryMainView::kBigPrologueSize}, {0, 200});
    main.prologueButton = &AddButton(*prologue, UIAssetPaths::kButtonPurple, "PROLOGUE", 44);
    AddTooltipBubble(*prologue, "Tip", "ftue.Prologue_And_Routes.1", {0, -330});
    auto* bar = Node("Progress", prologue, {300, 24}, {0, -150});
    AddImage(*bar, UIAssetPaths::kProgressBarBack);
    auto* fill = Fill("Fill", bar);
    auto& fillImage = AddImage(*fill, UIAssetPaths::kProgressBarFill);
    fillImage.SetType(Engine::ImageType::Filled);
    main.prologueProgressFill = &fillImage;

    auto* ring = Node("Routes", home, {700, 700}, {0, 200});
    main.buttonContainer = ring;
    AddTooltipBubble(*ring, "Tip", "ftue.Prologue_And_Routes.2", {0, -480});

    auto* hint = Node("RouteInformation", home, {900, 120}, {0, -260});
    main.routeInformationText = &AddLabel(*hint, "", 36, Engine::TextAlignment::Center);

    auto* tales = Node("TalesButton", home, {420, 130}, {0, -440});
    main.talesButton = &AddButton(*tales, UIAssetPaths::kButtonGreen, "TALES", 40);
    AddTooltipBubble(*tales, "TipTales", "ftue.NavTabs_And_Tales.3", {0, 220});
    AddTooltipBubble(*tales, "TipNew", "ftue.TalesButton.1", {0, 220});

    auto* talesObject = Fill("TalesView", groupObject);
    auto& talesView = talesObject->AddComponent<TalesView>();
    auto& taleList = AccordionBuilder::MakeList(*talesObject, {900, 1400});
    talesView.mainAccordion = &taleList;
    talesView.listContent = &taleList.gameObject();

    auto* bookObject = Fill("BookView", groupObject);
    auto& bookView = bookObject->AddComponent<BookView>();
    auto& books = AccordionBuilder::MakeList(*bookObject, {900, 1400});
    bookView.mainAccordion = &books;
    bookView.listContent = &books.gameObject();

    group.storyViewMain = &main;
    group.storyTalesView = &talesView;
    group.storyBookView = &bookView;
    group.childViews = {&main, &talesView, &bookView};
    home->SetActive(false);
    talesObject->SetActive(false);
    bookObject->SetActive(false);
    groupObject->SetActive(false);
    return &group;
}

} // namespace Talvorin
