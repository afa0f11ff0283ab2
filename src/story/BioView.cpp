#include "story/BioView.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "save/SaveFileManager.h"
#include "story/GrimoireCharacterData.h"
#include "story/StoryManagers.h"
#include "story/StorySelectView.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

const GrimoireCharacterData::CharacterInfo* CurrentInfo() {
    SaveFileManager* story = StoryManagers::Story();
    return GrimoireCharacterData::Shipped().GetInfo(static_cast<Characters>(story ? story->CurrSaveSlot() : 0));
}

} // namespace

void BioView::Initialize() {
    UIMenuViewWithBack::Initialize();
    const auto* info = CurrentInfo();
    ShowPortrait(false);
    if (characterTapped) {
        characterTapped->SetInteractable(true);
        characterTapped->onClick.RemoveAllListeners();
        characterTapped->onClick.AddListener([this] { OnPortraitTapped(); });
    }
    if (characterName)
        characterName->SetText(info ? info->characterName : std::string());
    if (characterDescription) {
        auto* loc = LocalizationManager::Instance();
        characterDescription->SetText(info && loc ? loc->GetText(info->characterDescription, DataBase::Titles)
                                                  : std::string());
    }
}

void BioView::ShowPortrait(bool swapped) {
    const auto* info = CurrentInfo();
    if (!characterImage || !info)
        return;
    const auto& layers =
        swapped && !info->characterImagesSwap.empty() ? info->characterImagesSwap : info->characterImages;
    if (!layers.empty())
        characterImage->SetSprite(layers.front().GetInstance());
}

void BioView::OnPortraitTapped() {
    // The reaction's own sound.
    UIHost::Get()->PlaySFX("gotRewardSting");
    if (characterTapped)
        characterTapped->SetInteractable(false);
    ShowPortrait(true);
    Engine::Ref<BioView> self = this;
    StartRoutine(WaitAction(kReactionTime, [self] {
        if (!self)
            return;
        self->ShowPortrait(false);
        if (self->characterTapped)
            self->characterTapped->SetInteractable(true);
    }));
}

Engine::Routine BioView::WaitAction(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    if (action)
        action();
}

void BioView::Shutdown() {
    StopAllRoutines();
    if (characterTapped)
        characterTapped->onClick.RemoveAllListeners();
    UIMenuViewWithBack::Shutdown();
}

bool BioView::Back() {
    if (auto* group = dynamic_cast<StorySelectView*>(Parent()))
        return group->Back();
    return true;
}

void BioView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(characterImage, characterTapped, characterName, characterDescription);
}

} // namespace Talvorin
