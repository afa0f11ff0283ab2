#include "story/StoryMainView.h"

#include <cmath>
#include <numbers>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/VisitedEvent.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/StoryHomeSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Tasks.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "runtime/TextInfo.h"
#include "save/SaveServices.h"
#include "story/BookUtils.h"
#include "story/CharacterPopup.h"
#include "story/CharacterPopupTemplate.h"
#include "story/StoryCatalogue.h"
#include "story/StoryFlow.h"
#include "story/StoryManagers.h"
#include "story/StoryView.h"
#include "ui/UIAssetPaths.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

std::string Text(const std::string& key) {
    auto* loc = LocalizationManager::Instance();
    return loc ? loc->GetText(key) : "::" + key;
}

void SetSize(Engine::Button& button, float size) {
    if (auto* rect = button.gameObject().GetComponent<Engine::RectTransform>())
        rect->SetSizeDelta({size, size});
}

} // namespace

void StoryMainView::Initialize() {
    if (mbInit)
        return;
    UIMenuView::Initialize();
    VisitedEvent visited(AppView::StoryMenu);
    AnalyticsSystem::RecordEvent(visited);
    if (prologueButton)
        prologueButton->onClick.AddListener([this] { onPrologueButtonClick(); });
    if (talesButton)
        talesButton->onClick.AddListener([this] { onTalesButtonClick(); });
    SetStoryMenuState();
    mbInit = true;
    // The live side's set-up (tracking check, news, reminder) skips a run while one is going.
    Engine::Forget(StoryHomeSetup::Service()->RunHomeSetup());
}

void StoryMainView::Shutdown() {
    if (prologueButton)
        prologueButton->onClick.RemoveAllListeners();
    if (talesButton)
        talesButton->onClick.RemoveAllListeners();
    CloseRoutePopup();
    DestroyCharacterBtns();
    mbInit = false;
    UIMenuView::Shutdown();
}

void StoryMainView::SetStoryMenuState() {
    AppSaveFileManager* app = StoryManagers::App();
    SaveFileManager* story = StoryManagers::Story();
    const PrologueState state = app ? app->PrologueState() : PrologueState::Unplayed;
    const bool prologueDone = app && app->ProloguePlayCount() > 0;
    if (state == PrologueState::Finished && app) {
        // The end of the prologue shows once: from now on the routes lead.
        app->SetPrologueState(PrologueState::TransitionPlayed);
        SaveServices::RequestSaveAppData(false);
    }
    SetupCharacterBtns(!prologueDone);
    if (prologueButton) {
        SetSize(*prologueButton, prologueDone ? kSmallPrologueSize : kBigPrologueSize);
        prologueButton->gameObject().SetActive(true);
    }
    if (prologueProgressFill) {
        const bool shown = !prologueDone && state != PrologueState::Unplayed;
        prologueProgressFill->gameObject().SetActive(shown);
        if (shown)
            prologueProgressFill->SetFillAmount(
                BookUtils::GetPrologueProgress(story ? story->GetSaveData(0) : nullptr, state));
    }
    const bool talesLocked = !prologueDone || !story || !story->HasCompletedAnyBook6();
    if (talesButton)
        talesButton->SetInteractable(!talesLocked);
    if (routeInformationText)
        routeInformationText->SetText(Text(prologueDone ? "app.routeinfo.desc2" : "app.prologuerouteinfo.desc"));
}

void StoryMainView::SetupCharacterBtns(bool locked) {
    DestroyCharacterBtns();
    if (!buttonContainer)
        return;
    const auto& routes = StoryCatalogue::Routes();
    for (int slot = 0; slot < 6; ++slot) {
        const auto character = static_cast<Characters>(slot + 1);
        const float angle = kSlotAngles[slot] * std::numbers::pi_v<float> / 180.0f;
        const std::string name(Runtime::EnumToString(character));
        auto* object = UITemplateKit::Node("Route_" + name, buttonContainer.Get(), {150, 150},
                                           {kRadius * std::cos(angle), kRadius * std::sin(angle)});
        auto& button = UITemplateKit::AddButton(
            *object, UIAssetPaths::kTabButton,
            Runtime::TextInfo::ToUpper(Text("character." + Runtime::TextInfo::ToLower(name) + ".name")), 30);
        const bool playable = !locked && routes.HasRouteBooks(character);
        button.SetInteractable(playable);
        if (auto* image = object->GetComponent<Engine::Image>(); image && !playable)
            image->SetColor(Engine::Color(0.5f, 0.5f, 0.5f, 1));
        button.onClick.AddListener([this, character] { onRouteButtonClick(character); });
        charButtons.emplace_back(&button);
    }
}

void StoryMainView::DestroyCharacterBtns() {
    for (auto& button : charButtons) {
        if (button) {
            button->onClick.RemoveAllListeners();
            Engine::Object::Destroy(&button->gameObject());
        }
    }
    charButtons.clear();
}

void StoryMainView::onPrologueButtonClick() {
    UIHost::PlayButtonClick();
    AppSaveFileManager* app = StoryManagers::App();
    SaveFileManager* story = StoryManagers::Story();
    if (!app || !story)
        return;
    story->SetCurrSaveSlot(0);
    if (app->PrologueState() == PrologueState::Unplayed)
        app->SetPrologueState(PrologueState::ContinuePlay);
    const SaveFileData* record = story->GetCurrSlotSaveData();
    const RouteProgress current = record ? record->GetCurrentProgress() : RouteProgress();
    const RouteProgress at = current.HasProgress() ? current : RouteProgress(0, 0);
    StoryFlow::Get().GotoPrologueScene(at.bookIndex, at.chapterIndex);
}

void StoryMainView::onTalesButtonClick() {
    UIHost::PlayButtonClick();
    if (auto* group = dynamic_cast<StoryView*>(Parent()))
        group->ShowTalesView();
}

void StoryMainView::onRouteButtonClick(Characters character) {
    UIHost::PlayButtonClick();
    OpenRoutePopup(character);
}

CharacterPopup* StoryMainView::OpenRoutePopup(Characters character) {
    CloseRoutePopup();
    SaveFileManager* story = StoryManagers::Story();
    Engine::GameObject* dialogs = UIHost::Get()->DialogParent();
    if (!story || !dialogs)
        return nullptr;
    auto* root = UITemplateKit::Fill("CharacterPopupRoot", dialogs);
    // The catcher lies under the popup: a tap anywhere else dismisses it.
    auto* tapper = UITemplateKit::Fill("Tapper", root);
    UITemplateKit::AddImage(*tapper, "", Engine::Color(0, 0, 0, 0.4f));
    tapper->AddComponent<Engine::Button>().onClick.AddListener([this] { CloseRoutePopup(); });
    auto& shown = CharacterPopupTemplate::Build(*root);
    if (shown.closeButton)
        shown.closeButton->onClick.AddListener([this] { CloseRoutePopup(); });
    popupRoot = root;
    popup = &shown;
    auto gotoMenu = [this, character] {
        UIHost::PlayButtonClick();
        CloseRoutePopup();
        if (SaveFileManager* slots = StoryManagers::Story())
            slots->SetCurrSaveSlot(static_cast<std::int32_t>(character));
        if (auto* group = dynamic_cast<StoryView*>(Parent()))
            group->ShowBookView();
    };
    const bool ready =
        shown.SetupDialog(character, gotoMenu, [this, character](std::int32_t book, std::int32_t chapter, bool) {
            CloseRoutePopup();
            if (SaveFileManager* slots = StoryManagers::Story())
                slots->SetCurrSaveSlot(static_cast<std::int32_t>(character));
            StoryFlow::Get().ShowChapterDialog(book, chapter, {}, false, AppView::Wheel);
        });
    if (!ready) {
        CloseRoutePopup();
        return nullptr;
    }
    return &shown;
}

void StoryMainView::CloseRoutePopup() {
    if (popupRoot)
        Engine::Object::Destroy(popupRoot.Get());
    popupRoot = nullptr;
    popup = nullptr;
}

void StoryMainView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuView::VisitReferences(visitor);
    visitor.Visit(prologueButton, prologueProgressFill, buttonContainer, routeInformationText, talesButton, popupRoot,
                  popup);
    for (auto& button : charButtons)
        visitor.Visit(button);
}

} // namespace Talvorin
