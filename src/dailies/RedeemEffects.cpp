/*
 * Builds and plays the dissolve, firework and coin effects for rewards. The fireworks follow a
 * cycle: AddFireworks sets up an idle system, LaunchFireworks moves its holder to the top of the
 * canvas and emits, and ReturnFireworks puts the holder back under its home. SetUpDissolve hands
 * back the material so that the slice amount can be changed afterwards. FlyCoins works through the
 * shared particle layer and does nothing when that has no attractor.
 */
#include "dailies/RedeemEffects.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DissolveEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/UIParticleRenderer.h"
#include "ui/ParticleCanvas.h"
#include "ui/UIHelpers.h"
#include "ui/UIPointAttractor.h"
#include "ui/UISparkManager.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin::RedeemEffects {

namespace {

constexpr int kMaxCoinParticles = 20;
constexpr float kCoinPlayTime = 0.5f;

// Without a canvas above it, the walk ends at the root of the hierarchy, which may be t itself.
Engine::Transform& TopOf(Engine::Transform& t) {
    if (auto* canvas = t.gameObject().GetComponentInParent<Engine::Canvas>(true)) {
        return canvas->transform();
    }
    Engine::Transform* top = &t;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    return *top;
}

} // namespace

Engine::ParticleSystem& AddFireworks(Engine::GameObject& holder) {
    auto& system = holder.AddComponent<Engine::ParticleSystem>();
    system.main.playOnAwake = false;
    system.main.loop = false;
    system.main.startLifetime = 0.8f;
    system.main.startSpeed = 260.0f;
    system.main.startSpeedMax = 620.0f;
    system.main.startSize = 30.0f;
    system.main.startColor = {1.0f, 0.9f, 0.55f, 1.0f};
    system.main.gravityModifier = 40.0f;
    system.main.maxParticles = 64;
    // A zero rate with playOnAwake off means that particles come only from Emit.
    system.emission.rateOverTime = 0.0f;
    system.shape.shapeType = Engine::ParticleSystem::ShapeType::Circle;
    system.colorOverLifetime.enabled = true;
    // Alpha stays full for the first 60 percent of life, 0.48 of the 0.8 seconds, then fades to
    // zero at the end.
    system.colorOverLifetime.color.SetKeys({{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f}, {{1.0f, 0.6f, 0.3f, 1.0f}, 1.0f}},
                                           {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
    auto& renderer = holder.AddComponent<Engine::UIParticleRenderer>();
    renderer.sprite = UITemplateKit::LoadSprite(WidgetAssetPaths::kSpark);
    return system;
}

std::shared_ptr<Engine::Texture2D> Picture(const char* path) {
    auto sprite = UITemplateKit::LoadSprite(path);
    return sprite ? sprite->texture : nullptr;
}

std::shared_ptr<Engine::Material> SetUpDissolve(Engine::Image& image, std::shared_ptr<Engine::Texture2D> picture,
                                                std::shared_ptr<Engine::Texture2D> mask,
                                                std::shared_ptr<Engine::Texture2D> edge, float sliceAmount) {
    // An instance, so that setting these values leaves other images with the same material
    // unchanged.
    auto material = image.GetMaterialInstance();
    material->SetTexture(Engine::DissolveEffect::kMainTex, std::move(picture));
    material->SetTexture(Engine::DissolveEffect::kSliceGuide, std::move(mask));
    material->SetTexture(Engine::DissolveEffect::kBurnRamp, std::move(edge));
    material->SetFloat(Engine::DissolveEffect::kBurnSize, kBurnSize);
    material->SetFloat(kSliceAmount, sliceAmount);
    return material;
}

void LaunchFireworks(Engine::Transform& holder, Engine::ParticleSystem* fireworks, int count) {
    Engine::Transform& top = TopOf(holder);
    if (&top != &holder) {
        // The position is read before the move, because SetParent with false keeps the local
        // values and would shift the holder on screen.
        const Engine::Vector3 at = UIHelpers::GetWorldPosition(holder);
        holder.SetParent(&top, false);
        holder.SetLocalScale({1, 1, 1});
        UIHelpers::SetWorldPosition(holder, {at.x, at.y, -1});
        holder.SetAsLastSibling();
    }
    if (fireworks) {
        fireworks->Emit(count);
    }
}

void ReturnFireworks(Engine::Transform& holder, Engine::Transform& home) {
    holder.SetParent(&home, false);
    holder.SetLocalScale({1, 1, 1});
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&holder)) {
        rect->SetAnchoredPosition({0, 0});
    }
    // Read after the anchoring, which changes x and y; only the depth is then replaced.
    const Engine::Vector3 p = holder.localPosition();
    holder.SetLocalPosition({p.x, p.y, -1});
}

void FlyCoins(Engine::Transform& from, Engine::Transform& to, bool colourOverDistance, bool sparkOverTarget) {
    ParticleCanvas& layer = ParticleCanvas::EnsureCreated();
    if (!layer.canvasPA) {
        return;
    }
    UIPointAttractor& coins = *layer.canvasPA;
    Engine::Ref<UISparkManager> sparks = layer.canvasSM;
    Engine::Ref<Engine::Transform> target = &to;
    // The callback runs as coins arrive, after this function has returned, so it holds its own
    // Refs and tests both: the target or the spark manager may be gone by then.
    coins.Setup(
        from, nullptr, 1.0f, to, nullptr, 1.0f, kMaxCoinParticles, kCoinPlayTime, {},
        [sparks, target, sparkOverTarget](const Engine::Particle&) {
            if (!sparks || !target) {
                return;
            }
            // Stays default-constructed when the target is not a RectTransform or sparkOverTarget
            // is off.
            Engine::Rect box;
            if (auto* rect = dynamic_cast<Engine::RectTransform*>(target.Get()); rect && sparkOverTarget) {
                box = UIHelpers::GetPanelRect(*rect, nullptr);
            }
            sparks->SparkIt(*target, nullptr, box);
        },
        false);
    coins.ApplyRewardSettings(colourOverDistance);
}

} // namespace Talvorin::RedeemEffects
