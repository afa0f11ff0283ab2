#include "narrative/NoWhereView.h"

#include <algorithm>

#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Transform.h"
#include "engine/world/Camera.h"
#include "engine/world/ParticleSystem.h"
#include "ui/CameraHelpers.h"

namespace Talvorin {

namespace {

constexpr float kDepth = 5.0f;

} // namespace

void NoWhereView::Start() {
    if (!psCamera)
        psCamera = Engine::Ref<Engine::Camera>(Engine::Camera::main());
    if (!ps || !psCamera)
        return;
    // Just in front of the camera, under the backgrounds it looks at, and moving with it.
    Engine::Transform& particles = ps->transform();
    particles.SetParent(&psCamera->transform(), false);
    particles.SetLocalPosition({0, 0, kDepth});
    const Engine::Bounds bounds = CameraHelpers::GetCameraBounds(psCamera.Get(), 1, 1);
    // The engine's emitters are round: one wide enough to reach every corner of the view.
    ps->shape.shapeType = Engine::ParticleSystem::ShapeType::Circle;
    ps->shape.radius = std::max(bounds.size.x, bounds.size.y) * 0.5f;
    ps->Play(true);
}

void NoWhereView::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(ps);
    visitor.Visit(psCamera);
}

} // namespace Talvorin
