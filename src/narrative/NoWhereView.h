#pragma once
// An ambient particle view: when it starts, its particles spread over what the camera shows
// and play.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class ParticleSystem;
} // namespace Engine

namespace Talvorin {

class NoWhereView : public Engine::Cloneable<NoWhereView> {
public:
    Engine::Ref<Engine::ParticleSystem> ps;
    Engine::Ref<Engine::Camera> psCamera; // none: the main camera

    void Start() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;
};

} // namespace Talvorin
