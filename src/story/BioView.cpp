#include "story/BioView.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "foundation/Logger.h"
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

std::string Joined(const std::vector<std::string>& stops) {
    std::string text;
    for (const auto& stop : stops)
        text += (text.empty() ? "" : ", ") + stop;
    return "[" + text + "]";
}

} // namespace

std::optional<Engine::TextGradient> BioView::NameGradient(const std::vector<std::string>& stops) {
    if (stops.empty())
        return std::nullopt;
    std::vector<Engine::Color> colors;
    for (const auto& stop : stops) {
        // Authored stops are "#rrggbb" or "#rrggbbaa"; names and short forms are typing slips.
        const bool shaped = stop.starts_with('#') && (stop.size() == 7 || stop.size() == 9);
        auto parsed = shaped ? Engine::ParseRichTextColor(stop) : std::nullopt;
        if (!parsed)
            break;
        colors.emplace_back(parsed->r, parsed->g, parsed->b, parsed->a);
    }
    if (colors.size() != stops.size() || colors.size() > 2) {
        Logger::LogError("Name gradient " + Joined(stops) +
                         " is not one or two \"#rrggbb\" colours; the name keeps its plain colour");
        return std::nullopt;
    }
    return Engine::TextGradient::Vertical(colors.front(), colors.back());
}

void BioView::Initialize() {
    UIMenuViewWithBack::Initialize();
    const auto* info = CurrentInfo();
    StopParticles();
    if (particleContainer) {
        const std::vector<float> offset = info ? info->ParticleOffset : std::vector<float>{};
        if (!offset.empty() && offset.size() != 3)
            Logger::LogError("Particle offset of " + (info ? info->characterName : std::string()) +
                             " is not x, y, z; the effects stay centred");
        auto* rect = particleContainer->GetComponent<Engine::RectTransform>();
        if (rect)
            rect->SetAnchoredPosition(offset.size() == 3 ? Engine::Vector2(offset[0], offset[1]) : Engine::Vector2());
    }
    ShowPortrait(false);
    if (characterTapped) {
        characterTapped->SetInteractable(true);
        characterTapped->onClick.RemoveAllListeners();
        characterTapped->onClick.AddListener([this] { OnPortraitTapped(); });
    }
    if (characterName) {
        characterName->SetText(info ? info->characterName : std::string());
        auto gradient = info ? NameGradient(info->nameGradient) : std::nullopt;
        if (gradient)
            characterName->SetColorGradient(*gradient);
        else
            characterName->ClearColorGradient();
    }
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
    UIHost::Get()->PlaySFX(boopClip);
    for (auto* system : {heartPS.Get(), sparklePS.Get(), glowPS.Get()}) {
        if (system)
            system->Play();
    }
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

void BioView::StopParticles() {
    // A reaction cut short must not hang on screen when the page comes back.
    for (auto* system : {heartPS.Get(), sparklePS.Get(), glowPS.Get()}) {
        if (system)
            system->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
}

void BioView::Shutdown() {
    StopAllRoutines();
    StopParticles();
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
    visitor.Visit(characterImage, characterTapped, characterName, characterDescription, particleContainer, heartPS,
                  glowPS, sparklePS);
}

} // namespace Talvorin
