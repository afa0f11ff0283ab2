/*
 * Builds the scrolling list of tales and handles reading or buying one. Initialize sorts the
 * catalogue's tales, adds an accordion entry for each with spacers around them, and sizes the
 * section panels once the accordion reports back. A press looks the tale up again by scene name
 * and either opens it or offers it for coins; a successful purchase records ownership and then
 * opens the tale. Shutdown clears the list, so the next Initialize rebuilds it with current
 * ownership and read state.
 */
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
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "story/BookDataExtensions.h"
#include "story/ChapterButton.h"
#include "story/ChapterButtonTemplate.h"
#include "story/FeaturedCharacters.h"
#include "story/NewPublished.h"
#include "story/ReadTale.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryMainView.h"
#include "story/StoryManagers.h"
#include "story/StoryView.h"
#include "story/TaleBanner.h"
#include "story/TaleBannerTemplate.h"
#include "ui/Accordion.h"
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
    // Without a localization manager the key itself is shown, as in "::app.buy", so labels are
    // never blank.
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key, db) : "::" + key;
}

// Each value is a single bit of the featured set. The order of the rows is the order in which the
// pictures appear.
constexpr std::array<std::pair<std::int32_t, const char*>, 8> kFeaturedEmoji{{{1, "kesh"},
                                                                              {2, "vilme"},
                                                                              {4, "corvan"},
                                                                              {8, "tharro"},
                                                                              {16, "sabrel"},
                                                                              {32, "dravo"},
                                                                              {64, "pelwyn"},
                                                                              {128, "calvey"}}};

} // namespace

// Puts title, description, pictures and premium note into one rich-text string, so a single label
// can show and measure the whole text.
std::string TalesView::BuildString(const std::string& title, const std::string& description, bool isNew, bool premium,
                                   std::int32_t featured) {
    std::string text = "<size=42><font=\"Montserrat-ExtraLight SDF\">" + title;
    if (isNew)
        text += "<size=35><sprite=\"tales_spritesheet\" name=\"new\">";
    text += "</font>\n<size=24><font=\"eponymous-regular SDF\">" + description;
    if (featured != 0) {
        text += "\n<size=65>";
        for (const auto& [bit, name] : kFeaturedEmoji) {
            // A set of 5 has bits 1 and 4, so it adds kesh and then corvan.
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
    // A second call without a Shutdown in between would otherwise build the list again.
    if (mbInit)
        return;
    UIMenuViewWithBack::Initialize();
    auto tales = StoryCatalogue::Routes().GetAllTales();
    // Higher taleOrder comes first. The stable sort leaves tales of equal order as the catalogue
    // lists them.
    std::stable_sort(tales.begin(), tales.end(),
                     [](const TaleData* a, const TaleData* b) { return a->taleOrder > b->taleOrder; });
    ClearList();
    // Set before the accordion check, so a missing accordion is logged once and not tried again
    // until after a Shutdown.
    mbInit = true;
    Accordion* accordion = mainAccordion.Get();
    if (!accordion) {
        Logger::LogError("The tales list has no accordion to build into");
        return;
    }
    AddSpacer(kTitleSpace);
    float buttonHeights = 0.0f;
    for (std::size_t i = 0; i < tales.size(); ++i) {
        AddTale(*accordion, *tales[i], i);
        buttonHeights += ChapterButtonTemplate::kHeight;
        // Spacers go between tales and not after the last: three tales get two here, plus the
        // title and bottom ones.
        if (i + 1 < tales.size())
            AddSpacer(kSpacerHeight);
    }
    // No tales: no button to average, the list is only its spacers.
    taleButtonHeight = tales.empty() ? 0.0f : buttonHeights / float(tales.size());
    AddSpacer(kBottomSpacer);
    // The accordion may call back after this view is destroyed, so the callback holds a checked
    // reference instead of a bare pointer.
    Engine::Ref<TalesView> self = this;
    accordion->Setup([self] {
        if (!self || !self->mainAccordion)
            return;
        self->mainAccordion->ResetScroll(1);
        // Done in the callback because the panels are sized from header and body heights, which
        // need the list laid out.
        self->SetupSectionBackgrounds();
    });
}

// Builds one entry in dependent steps: the banner gives the text width, the width gives the text
// height, and that height with the button's gives the body height.
void TalesView::AddTale(Accordion& accordion, const TaleData& tale, std::size_t index) {
    const std::string scene = tale.scene.Name();
    AppSaveFileManager* app = StoryManagers::App();
    // Without the app save manager a tale counts as neither owned nor read, so its button shows
    // the price and a press leads to the purchase dialog.
    const bool owned = app && app->IsTaleOwned(tale.talePrice, tale.routeCharacter, scene);
    const bool read = app && app->IsTaleRead(scene);
    const bool isNew = NewPublished::ShowNewTaleTag(tale.routeCharacter, scene);
    const std::string text = BuildString(Text(tale.title, DataBase::Tales), Text(tale.taleDesc, DataBase::Tales), isNew,
                                         tale.hasPremiumChoices, static_cast<std::int32_t>(tale.featuredCharacters));

    AccordionEntry entry = TaleBannerTemplate::Build(accordion, "Tale" + std::to_string(index));
    // Used without a null check because TaleBannerTemplate::Build adds this component to the
    // header.
    TaleBanner* banner = entry.header->gameObject().GetComponent<TaleBanner>();
    banner->Setup(tale.taleBanner.GetInstance());
    BookBanners.emplace_back(banner);
    // Header and body are recorded separately, since ClearList destroys the objects listed here
    // and the children go with them.
    ChapterContainers.emplace_back(&entry.header->gameObject());
    ChapterContainers.emplace_back(&entry.item->gameObject());

    Engine::GameObject* body = &entry.item->contentTransform->gameObject();
    auto* taleObject = UITemplateKit::Fill("Tale_" + scene, body);
    auto& layout = taleObject->AddComponent<Engine::VerticalLayoutGroup>();
    layout.SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The group leaves child widths alone, so the description keeps the width computed below.
    layout.childControlWidth = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;

    const float descWidth = banner->GetSectionBackgroundWidth() - kDescMarginWidth;
    auto* descObject = UITemplateKit::Node("Description", taleObject, {descWidth, 0});
    auto& desc = UITemplateKit::AddLabel(*descObject, text, 30);
    // The wrapped height depends on the width, so the label is measured at the same width it is
    // then given.
    const float descHeight = desc.PreferredHeightAt(descWidth) + kDescPadding;
    UITemplateKit::PreferredSize(*descObject, descWidth, descHeight);
    ChapterDesc.emplace_back(&desc);

    // An owned tale offers reading, or reading again once read. One not owned shows the coin
    // picture and its price after the read text.
    const std::string label =
        owned ? "<font=\"Montserrat-Light SDF\">" + Text(read ? "app.readagain" : "app.readstory")
              : Runtime::Format("<font=\"Montserrat-Light SDF\">{0} <size=35><sprite=\"rewards\" index=4> {1}",
                                Text("app.readstory"), tale.talePrice);
    ChapterButton& chapter = ChapterButtonTemplate::Build(*taleObject, "ReadButton", false);
    // Chosen by price and not by ownership, so a priced tale keeps this look after it is bought.
    chapter.highlight = tale.talePrice > 0 ? pufButton : normalButton;
    if (chapter.text)
        chapter.text->SetText(label);
    chapter.SetState(false, !read, ChapterButton::Mode::None, Engine::TextAlignment::Center);
    // Captures the scene name instead of the tale, which is looked up afresh at the press. The
    // bare this pointer relies on ClearList removing the handlers.
    chapter.button->onClick.AddListener([this, scene] { OnTalePressed(scene); });
    ChapterButtons.emplace_back(&chapter);

    const float bodyHeight = descHeight + ChapterButtonTemplate::kHeight;
    // The layout element and the entry get the same height, so the accordion's default agrees with
    // what the layout asks for.
    if (auto* element = entry.item->gameObject().GetComponent<Engine::LayoutElement>())
        element->SetPreferredHeight(bodyHeight);
    entry.defaultItemHeight = bodyHeight;
    // Every tale starts open.
    entry.isOpen = true;
    // The entry is moved from here, so it must be complete by now and not be read afterwards.
    accordion.AddEntry(std::move(entry));
}

void TalesView::SetupSectionBackgrounds() {
    // Works on the accordion's own entries, because the local ones were moved into it. Spacers
    // have no header or body and are skipped.
    for (AccordionEntry& entry : mainAccordion->items) {
        if (!entry.header || !entry.item || entry.padding)
            continue;
        if (auto* banner = entry.header->gameObject().GetComponent<TaleBanner>())
            banner->SetupSectionBackground(entry, taleButtonHeight);
    }
}

void TalesView::AddSpacer(float height) {
    auto* spacer = UITemplateKit::Node("Spacer", &mainAccordion->gameObject(), {TaleBannerTemplate::kWidth, height});
    AccordionEntry padding;
    padding.padding = &spacer->AddComponent<Engine::LayoutElement>();
    padding.padding->SetPreferredHeight(height);
    // Listed with the tales' objects so that ClearList removes the spacers too. The accordion must
    // exist here; Initialize checks it before the first spacer.
    ChapterContainers.emplace_back(spacer);
    mainAccordion->AddEntry(std::move(padding));
}

void TalesView::Shutdown() {
    ClearList();
    mbInit = false;
    UIMenuViewWithBack::Shutdown();
}

void TalesView::ClearList() {
    // The accordion is reset before the objects its entries refer to are destroyed.
    if (mainAccordion)
        mainAccordion->Reset(false);
    for (auto& button : ChapterButtons) {
        if (button)
            button->RemoveHandlers();
    }
    // The buttons and descriptions go with their bodies.
    for (auto& container : ChapterContainers) {
        if (container)
            Engine::Object::Destroy(container.Get());
    }
    ChapterContainers.clear();
    ChapterButtons.clear();
    BookBanners.clear();
    ChapterDesc.clear();
}

bool TalesView::Back() {
    if (auto* group = dynamic_cast<StoryView*>(Parent()))
        group->ShowCharacterWheel();
    // The press counts as handled even when the parent is not a StoryView and nothing is shown.
    return true;
}

void TalesView::OnTalePressed(const std::string& sceneName) {
    UIHost::PlayButtonClick();
    const TaleData* tale = StoryCatalogue::Routes().GetTaleDataFromSceneName(sceneName);
    // A scene the catalogue no longer knows gets the click sound and nothing more.
    if (!tale)
        return;
    ReadTale event(Runtime::EnumToString(tale->featuredCharacters), sceneName);
    // Recorded before the ownership check, so presses that only lead to the purchase dialog are
    // counted as well.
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
    // Max is the mark StoryView::GetDefaultView needs before it reopens the tales list; with
    // another value it falls back to the story home.
    StoryFlow::Get().ShowSideStoryDialog(tale, {}, [] { StoryMainView::lastCharacter = Characters::Max; });
}

void TalesView::ShowTalePurchaseDialog(const TaleData& tale) {
    const std::string title = Text(tale.title, DataBase::Tales);
    const std::string confirm = Runtime::Format(Text("payconfirm.tale"), title, tale.talePrice);
    // Copied out of the tale because the callbacks below run later and should not depend on the
    // reference.
    const std::string scene = tale.scene.Name();
    const Characters route = tale.routeCharacter;
    const std::int32_t price = tale.talePrice;
    ModalBuilder()
        .Title("app.buytale")
        .DescriptionUnlocalized(Runtime::Format(Text("app.buytalemsg"), title))
        .GreenButton0(ButtonType::CoinIcon, "app.buy", std::to_string(price))
        .RedButton0("app.cancel")
        .ModalCallback([this, confirm, scene, route, price](ModalButton button) {
            // Cancelling or closing the dialog in another way ends here, before the purchase
            // starts.
            if (button != ModalButton::GreenButton0)
                return;
            PurchaseFlow::Start(
                IAPItemType::Coins, price,
                [this, scene, route] {
                    // Ownership is stored before the tale opens, so trouble while opening does not
                    // cost the player the purchase. The tale is then found again by scene name.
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
    visitor.Visit(mainAccordion);
    // These lists are filled at run time, so their references are reported one by one beside the
    // accordion's.
    for (auto& container : ChapterContainers)
        visitor.Visit(container);
    for (auto& button : ChapterButtons)
        visitor.Visit(button);
    for (auto& banner : BookBanners)
        visitor.Visit(banner);
    for (auto& desc : ChapterDesc)
        visitor.Visit(desc);
}

} // namespace Talvorin
