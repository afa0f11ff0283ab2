#pragma once
// The Bio tab: the character's layered portrait, name and description. A tap on the portrait
// plays a reaction, a sound, three particle effects and the swapped portrait for one second,
// during which the portrait takes no taps.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/TextGradient.h"
#include "story/GrimoireCharacterData.h"
#include "ui/ImageGroup.h"
#include "ui/UIMenuViewWithBack.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class ParticleSystem;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BioView : public Engine::Cloneable<BioView, UIMenuViewWithBack> {
public:
    static constexpr float kReactionTime = 1.0f;

    Engine::Ref<ImageGroup> characterImageGroup;
    Engine::Ref<Engine::Button> characterTapped;
    Engine::Ref<Engine::TextLabel> characterName;
    Engine::Ref<Engine::TextLabel> characterDescription;
    Engine::Ref<Engine::GameObject> particleContainer;
    Engine::Ref<Engine::ParticleSystem> heartPS;
    Engine::Ref<Engine::ParticleSystem> glowPS;
    Engine::Ref<Engine::ParticleSystem> sparklePS;
    // A name of the SFX list.
    std::string boopClip = "boop";

    void Initialize() override;
    void Shutdown() override;
    bool Back() override;
    void OnPortraitTapped();
    static Engine::Routine WaitAction(float seconds, std::function<void()> action);
    // "#rrggbb" (or "#rrggbbaa") stops from top to bottom: one is a flat tint, two a vertical
    // ramp. None for no stops; none and a logged error for anything else.
    static std::optional<Engine::TextGradient> NameGradient(const std::vector<std::string>& stops);
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void SetUpPortrait(const GrimoireCharacterData::CharacterInfo* info);
    void ShowPortrait(bool swapped);
    void StopParticles();

    // Both portraits are loaded once per set-up, so the swap and back rebuild nothing new.
    ImageGroup::SpriteList mImages;
    ImageGroup::SpriteList mImagesSwap;
    // The portrait's rectangle as laid out, before any character's offsets.
    std::optional<std::pair<Engine::Vector2, Engine::Vector2>> mPortraitBase;
};

} // namespace Talvorin
