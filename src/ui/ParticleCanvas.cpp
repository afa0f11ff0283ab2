/*
 * Provides one shared canvas for interface particles: a coin system with an attractor and a pool
 * of spark bursts. EnsureCreated returns the existing canvas or builds the whole tree, and Awake
 * records the new one in the slot that Instance reads. The remaining methods convert world or
 * screen positions into the space the particles are drawn in, with or without cameras.
 */
#include "ui/ParticleCanvas.h"

#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "engine/world/UIParticleRenderer.h"
#include "ui/ParticleSystemController.h"
#include "ui/UIHelpers.h"
#include "ui/UIPointAttractor.h"
#include "ui/UISparkManager.h"
#include "ui/WidgetAssetPaths.h"

namespace Talvorin {

namespace {
Engine::Ref<ParticleCanvas>& Slot() {
    static Engine::Ref<ParticleCanvas> slot;
    return slot;
}

Engine::ParticleSystem& MakeSystem(Engine::GameObject& object, const char* spritePath) {
    auto& system = object.AddComponent<Engine::ParticleSystem>();
    // Nothing plays by itself; each system waits to be started.
    system.main.playOnAwake = false;
    auto& renderer = object.AddComponent<Engine::UIParticleRenderer>();
    renderer.sprite = UITemplateKit::LoadSprite(spritePath);
    return system;
}
} // namespace

ParticleCanvas* ParticleCanvas::Instance() { return Slot().Get(); }

// Safe to call repeatedly, since the tree is built only while the slot is empty. The slot is
// filled by Awake, not here.
ParticleCanvas& ParticleCanvas::EnsureCreated() {
    if (ParticleCanvas* existing = Instance()) {
        return *existing;
    }
    auto* root = Engine::GameObject::Create(kObjectName);
    UITemplateKit::Rect(*root);
    root->AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
    // Keeps the canvas alive across scene changes, so references to it are not lost with a scene.
    Engine::Object::DontDestroyOnLoad(root);

    auto* attractorObject = UITemplateKit::Node("Attractor", root, {10, 10});
    auto& coins = MakeSystem(*attractorObject, WidgetAssetPaths::kCoinParticle);
    // In world space, coins already emitted keep their course when the emitter is moved.
    coins.main.simulationSpace = Engine::ParticleSystem::SimulationSpace::World;
    coins.main.startSize = 56.0f;
    coins.shape.shapeType = Engine::ParticleSystem::ShapeType::Circle;
    auto& attractor = attractorObject->AddComponent<UIPointAttractor>();

    auto* sparksObject = UITemplateKit::Fill("Sparks", root);
    auto& sparks = sparksObject->AddComponent<UISparkManager>();
    // The sparks are made up front and handed to the manager as a pool.
    for (int i = 0; i < kSparkPoolSize; ++i) {
        auto* spark = UITemplateKit::Node("Spark" + std::to_string(i), sparksObject, {10, 10});
        auto& system = MakeSystem(*spark, WidgetAssetPaths::kSpark);
        system.main.loop = false;
        system.main.duration = 0.4f;
        system.main.startLifetime = 0.35f;
        system.main.startSpeed = 260.0f;
        system.main.startSize = 34.0f;
        system.main.startColor = {1.0f, 0.95f, 0.7f, 1.0f};
        // With a rate of 0, the burst is the sole source: 8 particles at time 0. At speed 260 and
        // a lifetime of 0.35 each travels about 91 units, and the 0.4 duration outlasts them.
        system.emission.rateOverTime = 0.0f;
        system.emission.bursts = {{0.0f, 8}};
        system.shape.shapeType = Engine::ParticleSystem::ShapeType::Circle;
        system.sizeOverLifetime.enabled = true;
        // Shrinks each spark evenly from its full size of 34 to nothing, passing 17 at half its
        // life.
        system.sizeOverLifetime.size = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
        auto& controller = spark->AddComponent<ParticleSystemController>();
        controller.main = &system;
        sparks.spark_pool.emplace_back(&controller);
    }

    // Added after the Canvas on the same object, because Awake looks that canvas up.
    auto& layer = root->AddComponent<ParticleCanvas>();
    layer.canvasPS = &coins;
    layer.canvasUIPS = attractorObject->GetComponent<Engine::UIParticleRenderer>();
    layer.canvasPA = &attractor;
    layer.canvasSM = &sparks;
    return layer;
}

void ParticleCanvas::Awake() {
    Slot() = this;
    particleCanvas = gameObject().GetComponentInParent<Engine::Canvas>(true);
    particleCanvasTransfrom = particleCanvas ? particleCanvas->GetComponent<Engine::RectTransform>() : nullptr;
    // Every canvas here draws as a screen overlay, which has no camera.
    particleCamera = nullptr;
}

void ParticleCanvas::OnDestroy() {
    // Clears the slot only if it still refers to this canvas, so that a successor stays
    // registered.
    if (Slot().Get() == this) {
        Slot() = nullptr;
    }
}

void ParticleCanvas::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(canvasPS, canvasUIPS, canvasPA, canvasSM, particleCanvas, particleCanvasTransfrom);
}

Engine::Vector3 ParticleCanvas::GetPositionInParticleSpace(const Engine::Transform& point,
                                                           const Engine::Camera* objectCamera,
                                                           float scaleFactor) const {
    return GetPositionInParticleSpace2(UIHelpers::GetWorldPosition(point), objectCamera, scaleFactor);
}

// With an object camera the position is a world point and is projected to the screen first;
// without one it is taken as a screen point already. The result then goes through the particle
// camera if there is one. With neither camera and a scale of 2, (100, 200, 5) becomes (200, 400,
// 0): z is dropped before scaling.
Engine::Vector3 ParticleCanvas::GetPositionInParticleSpace2(Engine::Vector3 position,
                                                            const Engine::Camera* objectCamera,
                                                            float scaleFactor) const {
    Engine::Vector3 out;
    if (objectCamera != nullptr) {
        Engine::Vector3 screen = objectCamera->WorldToScreenPoint(position);
        if (particleCamera != nullptr) {
            out = particleCamera->ScreenToWorldPoint(screen);
        } else {
            // An overlay canvas's world space is the canvas-screen: the screen point itself.
            out = {screen.x, screen.y, 0.0f};
        }
    } else {
        out = {position.x, position.y, 0.0f};
        if (particleCamera != nullptr) {
            out = particleCamera->ScreenToWorldPoint(out);
        }
    }
    return out * scaleFactor;
}

// Without a particle camera, screen space and particle space are the same and the rectangle is
// returned unchanged. Otherwise its two opposite corners are converted and a new rectangle is
// spanned between them.
Engine::Rect ParticleCanvas::GetRectInParticleSpace(const Engine::Rect& screenRect) const {
    if (particleCamera == nullptr) {
        return screenRect;
    }
    Engine::Vector3 lo = particleCamera->ScreenToWorldPoint({screenRect.xMin(), screenRect.yMin(), 0.0f});
    Engine::Vector3 hi = particleCamera->ScreenToWorldPoint({screenRect.xMax(), screenRect.yMax(), 0.0f});
    return Engine::Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

} // namespace Talvorin
