/*
 * Fills the Bio page for the character of the current story slot and runs the reaction to a tap on
 * the portrait. Initialize looks up the character's record, clears what an earlier showing left
 * behind, then sets portrait, name and description; without a record they stay empty. A tap locks
 * the button, shows the second set of layers and starts a routine that reverses both after
 * kReactionTime. Shutdown cancels that routine without reversing anything, so the next Initialize
 * has to restore button and portrait.
 */
#include "story/BioView.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/ui/Button.h"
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

// With no story manager this falls back to slot 0. Callers must handle null, which they treat as a
// slot without a page.
const GrimoireCharacterData::CharacterInfo* CurrentInfo() {
    SaveFileManager* story = StoryManagers::Story();
    return GrimoireCharacterData::Shipped().GetInfo(static_cast<Characters>(story ? story->CurrSaveSlot() : 0));
}

// The layers that load, in order, at most as many as the group draws; each one left out is logged.
ImageGroup::SpriteList LoadLayers(const std::vector<SpriteBundleWrapper>& layers, const std::string& who,
                                  const char* field) {
    ImageGroup::SpriteList sprites;
    if (layers.empty()) {
        Logger::LogError("Portrait " + std::string(field) + " of " + who + " has no layers; the portrait stays empty");
        return sprites;
    }
    if (layers.size() > std::size_t(ImageGroup::kMaxLayer))
        Logger::LogError("Portrait " + std::string(field) + " of " + who + " has " + std::to_string(layers.size()) +
                         " layers; only the first " + std::to_string(ImageGroup::kMaxLayer) + " are shown");
    // The cap counts sprites that loaded, not list entries, so a later layer can move up into the
    // place of one that failed.
    for (const auto& layer : layers) {
        if (sprites.size() == std::size_t(ImageGroup::kMaxLayer))
            break;
        if (auto sprite = layer.GetInstance())
            sprites.push_back(std::move(sprite));
        else
            Logger::LogError("Portrait layer \"" + layer.GetName() + "\" of " + who +
                             " is in no loaded bundle; it is left out");
    }
    return sprites;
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
    // The loop ends at the first bad stop, which leaves colors shorter than stops, so this one
    // test catches bad entries as well as long lists. {"#ff0000", "red"} gives 1 colour for 2
    // stops and is refused; three good stops give 3 and are refused too.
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
        // Only x and y of the three values are used: {10, 20, 5} puts the effects at (10, 20). An
        // empty list is normal and logs nothing, but the position is still written, which clears
        // the previous character's offset.
        const std::vector<float> offset = info ? info->ParticleOffset : std::vector<float>{};
        if (!offset.empty() && offset.size() != 3)
            Logger::LogError("Particle offset of " + (info ? info->characterName : std::string()) +
                             " is not x, y, z; the effects stay centred");
        auto* rect = particleContainer->GetComponent<Engine::RectTransform>();
        if (rect)
            rect->SetAnchoredPosition(offset.size() == 3 ? Engine::Vector2(offset[0], offset[1]) : Engine::Vector2());
    }
    SetUpPortrait(info);
    if (characterTapped) {
        // A reaction cancelled by Shutdown leaves the button locked, so it is unlocked here. Old
        // listeners go first, or repeated calls would make one tap run the reaction several times.
        characterTapped->SetInteractable(true);
        characterTapped->onClick.RemoveAllListeners();
        characterTapped->onClick.AddListener([this] { OnPortraitTapped(); });
    }
    if (characterName) {
        characterName->SetText(info ? info->characterName : std::string());
        // The label is reused between characters, so a missing or refused gradient has to clear
        // the one set before.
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

void BioView::SetUpPortrait(const GrimoireCharacterData::CharacterInfo* info) {
    mImages.clear();
    mImagesSwap.clear();
    if (!characterImageGroup)
        return;
    if (info) {
        mImages = LoadLayers(info->characterImages, info->characterName, "characterImages");
        mImagesSwap = LoadLayers(info->characterImagesSwap, info->characterName, "characterImagesSwap");
    } else {
        Logger::LogError("No biography page for the current story slot; the portrait stays empty");
    }
    if (auto* rect = characterImageGroup->rectTransform()) {
        // Offsets are the character's own: the next character starts from the layout again.
        if (!mPortraitBase)
            mPortraitBase.emplace(rect->anchoredPosition(), rect->sizeDelta());
        // Position and size both return to the layout before the offsets go on, so nothing
        // accumulates. anchorOffset is written after topOffset and therefore decides the final
        // position.
        rect->SetAnchoredPosition(mPortraitBase->first);
        rect->SetSizeDelta(mPortraitBase->second);
        if (info) {
            rect->SetOffsetMax({rect->offsetMax().x, info->topOffset});
            if (info->anchorOffset.size() == 2)
                rect->SetAnchoredPosition({info->anchorOffset[0], info->anchorOffset[1]});
            else if (!info->anchorOffset.empty())
                Logger::LogError("Portrait anchorOffset of " + info->characterName +
                                 " is not x, y; the portrait keeps its laid-out place");
        }
    }
    ShowPortrait(false);
}

// A character without swapped layers shows no portrait at all while the reaction lasts.
void BioView::ShowPortrait(bool swapped) {
    if (!characterImageGroup)
        return;
    const auto& layers = swapped ? mImagesSwap : mImages;
    characterImageGroup->SetSprites(layers);
    // An empty list would draw the group's plain rectangle; nothing is shown instead.
    characterImageGroup->SetEnabled(!layers.empty());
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
    // The routine holds a Ref and tests it after the wait, since the view may be gone by then.
    Engine::Ref<BioView> self = this;
    StartRoutine(WaitAction(kReactionTime, [self] {
        if (!self)
            return;
        self->ShowPortrait(false);
        if (self->characterTapped)
            self->characterTapped->SetInteractable(true);
    }));
}

// The action is taken by value so that it lives in the coroutine's frame; a reference to the
// caller's temporary could dangle across the wait.
Engine::Routine BioView::WaitAction(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    if (action)
        action();
}

void BioView::StopParticles() {
    // A reaction cut short must not hang on screen when the page comes back.
    for (auto* system : {heartPS.Get(), sparklePS.Get(), glowPS.Get()}) {
        // The bursts emit everything at time zero, so stopping emission alone would leave the
        // particles already in flight on screen.
        if (system)
            system->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    }
}

// Routines stop first, so the delayed step cannot swap the portrait or unlock the button on a
// closed page. The base class goes last, the reverse of Initialize.
void BioView::Shutdown() {
    StopAllRoutines();
    StopParticles();
    if (characterTapped)
        characterTapped->onClick.RemoveAllListeners();
    UIMenuViewWithBack::Shutdown();
}

// Inside a StorySelectView that view decides; with another parent, or none, the answer is true.
bool BioView::Back() {
    if (auto* group = dynamic_cast<StorySelectView*>(Parent()))
        return group->Back();
    return true;
}

void BioView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    UIMenuViewWithBack::VisitReferences(visitor);
    visitor.Visit(characterImageGroup, characterTapped, characterName, characterDescription, particleContainer, heartPS,
                  glowPS, sparklePS);
}

} // namespace Talvorin
