#include "story/BioTemplate.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/UIParticleRenderer.h"
#include "story/BioView.h"
#include "ui/ImageGroup.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

using Engine::ParticleSystem;

struct BurstLook {
    int count;
    float lifetime;
    float speed, speedMax;
    float size;
    // Fully opaque until this fraction of the life, then fading out.
    float fadeFrom;
    std::uint32_t seed;
};

// A one-shot burst: the tap plays it, and it has ended well before the portrait takes taps again.
ParticleSystem& Burst(Engine::GameObject& container, const char* name, const char* sprite, const BurstLook& look) {
    auto* object = Node(name, &container, {10, 10});
    // Asleep until configured: a system takes its seed and reserves its particles when it wakes.
    object->SetActive(false);
    auto& system = object->AddComponent<ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.loop = false;
    system.main.duration = 0.2f;
    system.main.maxParticles = look.count;
    system.main.startLifetime = look.lifetime;
    system.main.startSpeed = look.speed;
    system.main.startSpeedMax = look.speedMax;
    system.main.startSize = look.size;
    system.emission.rateOverTime = 0.0f;
    system.emission.bursts = {{0.0f, look.count}};
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color.SetKeys({{Engine::Color::White(), 0.0f}},
                                           {{1.0f, 0.0f}, {1.0f, look.fadeFrom}, {0.0f, 1.0f}});
    // Fixed seeds: headless runs and screenshots show the same effect every time.
    system.randomSeed = look.seed;
    object->AddComponent<Engine::UIParticleRenderer>().sprite = LoadSprite(sprite);
    object->SetActive(true);
    return system;
}

} // namespace

BioView& BioTemplate::Build(Engine::GameObject& parent) {
    auto* bioObject = Fill("BioView", &parent);
    auto& bio = bioObject->AddComponent<BioView>();
    // The portrait fills its area; a character's top offset insets its top edge from there.
    auto* portrait = Fill("Portrait", Node("PortraitArea", bioObject, {500, 900}, {0, 120}));
    bio.characterImageGroup = &portrait->AddComponent<ImageGroup>();
    bio.characterImageGroup->SetPreserveAspect(true);
    bio.characterTapped = &portrait->AddComponent<Engine::Button>();
    bio.characterTapped->targetGraphic = bio.characterImageGroup.Get();
    // The reaction is the tap's feedback: a tint would dim the swapped portrait while it shows.
    bio.characterTapped->transition = Engine::Selectable::Transition::None;
    bio.characterName = &AddLabel(*Node("Name", bioObject, {900, 90}, {0, -380}), "", 60);
    bio.characterDescription =
        &AddLabel(*Node("Description", bioObject, {860, 220}, {0, -520}), "", 34, Engine::TextAlignment::Center);

    // Over the portrait; the glow first, so the hearts and sparkles stay on top of it.
    auto* particles = Node("Particles", bioObject, {10, 10});
    bio.particleContainer = particles;

    auto& glow = Burst(*particles, "Glow", kGlowSprite, {1, 0.9f, 0, 0, 560, 0.25f, 0x5107u});
    glow.main.startColor = {1.0f, 0.85f, 0.92f, 0.8f};
    // Swells in from nothing rather than popping up.
    glow.colorOverLifetime.color.SetKeys({{Engine::Color::White(), 0.0f}}, {{0.0f, 0.0f}, {1.0f, 0.25f}, {0.0f, 1.0f}});
    glow.sizeOverLifetime.enabled = true;
    glow.sizeOverLifetime.size = Engine::AnimationCurve::EaseInOut(0.0f, 0.6f, 1.0f, 1.1f);
    bio.glowPS = &glow;

    auto& hearts = Burst(*particles, "Hearts", kHeartSprite, {7, 0.9f, 220, 420, 72, 0.6f, 0x4ea7u});
    // Launched upwards, they slow down and drift back as they fade.
    hearts.main.gravityModifier = 15.0f;
    hearts.shape.angle = 40.0f;
    hearts.shape.radius = 60.0f;
    bio.heartPS = &hearts;

    auto& sparkles = Burst(*particles, "Sparkles", kSparkleSprite, {16, 0.8f, 30, 110, 40, 0.7f, 0x59a4u});
    sparkles.shape.shapeType = ParticleSystem::ShapeType::Circle;
    sparkles.shape.radius = 220.0f;
    sparkles.sizeOverLifetime.enabled = true;
    sparkles.sizeOverLifetime.size = Engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    bio.sparklePS = &sparkles;

    bioObject->SetActive(false);
    return bio;
}

} // namespace Talvorin
