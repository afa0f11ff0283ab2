#include "story/TalesView.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "runtime/Format.h"
#include "story/BookDataExtensions.h"
#include "story/FeaturedCharacters.h"
#include "story/NewPublished.h"
#include "story/ReadTale.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StoryView.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/AccordionEntry.h"
#include "ui/AccordionItem.h"
#include "ui/AccordionItemHeader.h"
#include "ui/ModalBuilder.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

std::string Text(const std::string& key, DataBase db = DataBase::Common) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, db) : "::" + key;
}

constexpr std::array<std::pair<std::int32_t, const char*>, 8> kFeaturedEmoji{{{1, "kesh"},
                                                                              {2, "vilme"},
                                                                              {4, "corvan"},
                                                                              {8, "tharro"},
                                                                              {16, "sabrel"},
                                                                              {32, "dravo"},
                                                                              {64, "pelwyn"},
                                                                              {128, "calvey"}}};

} // namespace

std::string TalesView::BuildString(const std::string& title, const std::string& description, bool isNew, bool premium,
                                   std::int32_t featured) {
    std::string text = "<size=42><font=\"Montserrat-ExtraLight SDF\">" + title;
    if (isNew)
        text += "<size=35><sprite=\"tales_spritesheet\" name=\"new\">";
    text += "</font>\n<size=24><font=\"eponymous-regular SDF\">" + description;
    if (featured != 0) {
        text += "\n<size=65>";
        for (const auto& [bit, name] : kFeaturedEmoji) {
            if ((featured & bit) != 0)
                text += std::string("<sprite=\"tales_spritesheet\" name=\"") + name + "\">";
        }
    }
    if (premium)
        text += "<line-height=55%>\n<font=\"eponymous-regular SDF\"><size=66%>This Tale contains premium "
                "choice(s).</font>";
    return text + "</font>";
}

void TalesView::Initialize() {
    if (mbInit)
        return;
    UIMenuViewWithBack::Initialize();
    ClearList();
    auto tales = StoryCatalogue::Routes().GetAllTales();
    std::stable_sort(tales.begin(), tales.end(),
                     [](const TaleData* a, const TaleData* b) { return a->taleOrder > b->taleOrder; });
    AppSaveFileManager* app = StoryManagers::App();
    Accordion* accordion = mainAccordion.Get();
    Engine::GameObject* content = accordion ? &accordion->gameObject() : listContent.Get();
    for (std::size_t i = 0; i < tales.size(); ++i) {
        const TaleData* tale = tales[i];
        const std::string scene = tale->scene.Name();
        const bool owned = app && app->IsTaleOwned(tale->talePrice, tale->routeCharacter, scene);
        const bool read = app && app->IsTaleRead(scene);
        const bool isNew = NewPublished::ShowNewTaleTag(tale->routeCharacter, scene);
        Engine::GameObject* body = content;
        AccordionEntry entry;
        if (accordion) {
            entry = AccordionBuilder::MakeEntry(*accordion, "Tale" + std::to_string(i), kBannerHeight, kBodyHeight);
            if (auto* label = entry.header->gameObject().GetComponentInChildren<Engine::TextLabel>(true))
                label->SetText(Text(tale->title, DataBase::Tales));
            containers.emplace_back(&entry.header->gameObject());
            containers.emplace_back(&entry.item->gameObject());
            body = entry.item->contentTransform ? &entry.item->contentTransform->gameObject() : content;
        }
        auto* taleObject = UITemplateKit::Node("Tale_" + scene, body, {900, kBodyHeight});
        UITemplateKit::PreferredSize(*taleObject, 900, kBodyHeight);
        UITemplateKit::AddImage(*taleObject, UIAssetPaths::kDialogPanel, Engine::Color(1, 1, 1, 0.9f));
        auto* desc = UITemplateKit::Node("Description", taleObject, {840, 200}, {0, 50});
        UITemplateKit::AddLabel(*desc,
                                BuildString(Text(tale->title, DataBase::Tales), Text(tale->taleDesc, DataBase::Tales),
                                            isNew, tale->hasPremiumChoices,
                                            static_cast<std::int32_t>(tale->featuredCharacters)),
                                30);
        const std::string label =
            owned ? "<font=\"Montserrat-Light SDF\">" + Text(read ? "app.readagain" : "app.readstory")
                  : Runtime::Format("<font=\"Montserrat-Light SDF\">{0} <size=35><sprite=\"rewards\" index=4> {1}",
                                    Text("app.readstory"), tale->talePrice);
        auto* buttonObject = UITemplateKit::Node("ReadButton", taleObject, {420, 100}, {0, -105});
        auto& button = UITemplateKit::AddButton(
            *buttonObject, tale->talePrice > 0 ? UIAssetPaths::kButtonPurple : UIAssetPaths::kButtonGreen, label, 30);
        button.onClick.AddListener([this, scene] { OnTalePressed(scene); });
        ChapterButtons.emplace_back(&button);
        if (!accordion)
            continue;
        // Every tale starts open.
        entry.isOpen = true;
        accordion->AddEntry(std::move(entry));
        AddSpacer(i + 1 < tales.size() ? kSpacerHeight : kBottomSpacer);
    }
    if (accordion) {
        Engine::Ref<TalesView> self = this;
        accordion->Setup([self] {
            if (self && self->mainAccordion)
                self->mainAccordion->ResetScroll(1);
        });
    }
    mbInit = true;
}

void TalesView::AddSpacer(float height) {
    auto* spacer = UITemplateKit::Node("Spacer", &mainAccordion->gameObject(), {900, height});
    AccordionEntry padding;
    padding.padding = &spacer->AddComponent<Engine::LayoutElement>();
    padding.padding->SetPreferredHeight(height);
    containers.emplace_back(spacer);
    mainAccordion->AddEntry(std::move(padding));
}

void TalesView::Shutdown() {
    ClearList();
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

void TalesView::ClearList() {
    if (mainAccordion)
        mainAccordion->Reset(false);
    for (auto& button : ChapterButtons) {
        if (button) {
            button->onClick.RemoveAllListeners();
            if (auto* parent = button->gameObject().transform().parent())
                Engine::Object::Destroy(&parent->gameObject());
        }
    }
    for (auto& container : containers) {
        if (container)
            Engine::Object::Destroy(container.Get());
    }
    ChapterButtons.clear();
    containers.clear();
}

bool TalesView::Back() {
    if (auto* group = dynamic_cast<StoryView*>(Parent()))
        group->ShowCharacterWheel();
    return true;
}

void TalesView::OnTalePressed(const std::string& sceneName) {
    UIHost::PlayButtonClick();
    const TaleData* tale = StoryCatalogue::Routes().GetTaleDataFromSceneName(sceneName);
    if (!tale)
        return;
    ReadTale event(Runtime::EnumToString(tale->featuredCharacters), sceneName);
    AnalyticsSystem::RecordEvent(event);
    // Ownership is asked at the press: a tale bought whose download then failed is not sold again.
    AppSaveFileManager* app = StoryManagers::App();
    if (app && app->IsTaleOwned(tale->talePrice, tale->routeCharacter, sceneName))
        OpenTale(*tale);
    else
        ShowTalePurchaseDialog(*tale);
}

// Back from the tale, the story tab opens on this list again.
void TalesView::OpenTale(const TaleData& tale) {
    StoryFlow::Get().ShowSideStoryDialog(tale, {}, [] { StoryMainView::lastCharacter = Characters::Max; });
}

void TalesView::ShowTalePurchaseDialog(const TaleData& tale) {
    const std::string title = Text(tale.title, DataBase::Tales);
    const std::string confirm = Runtime::Format(Text("payconfirm.tale"), title, tale.talePrice);
    const std::string scene = tale.scene.Name();
    const Characters route = tale.routeCharacter;
    const std::int32_t price = tale.talePrice;
    ModalBuilder()
        .Title("app.buytale")
        .DescriptionUnlocalized(Runtime::Format(Text("app.buytalemsg"), title))
        .GreenButton0(ButtonType::CoinIcon, "app.buy", std::to_string(price))
        .RedButton0("app.cancel")
        .ModalCallback([this, confirm, scene, route, price](ModalButton button) {
            if (button != ModalButton::GreenButton0)
                return;
            PurchaseFlow::Start(
                IAPItemType::Coins, price,
                [this, scene, route] {
                    if (AppSaveFileManager* app = StoryManagers::App())
                        app->SetTaleOwned(route, scene);
                    if (const TaleData* bought = StoryCatalogue::Routes().GetTaleDataFromSceneName(scene))
                        OpenTale(*bought);
                },
                AppView::TaleView, confirm, BookDataExtensions::GetTaleString(route, scene), ItemType::Tale);
        });
}

void TalesView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(listContent, mainAccordion);
    for (auto& container : containers)
        visitor.Visit(container);
    for (auto& button : ChapterButtons)
        visitor.Visit(button);
}

} // namespace Talvorin
