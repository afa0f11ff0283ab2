#pragma once
// Plays one particle effect (a spark) and tells when a one-shot is over.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace Engine {
class ParticleSystem;
}

namespace Talvorin {

class ParticleSystemController : public Engine::Cloneable<ParticleSystemController> {
public:
    Engine::Ref<Engine::ParticleSystem> main;

    void Play();
    // Stops emitting (live particles kept) and rewinds.
    void Reset();
    void PlayOneShot(float t, std::function<void(ParticleSystemController*)> onDead);
    void PlayOneShotWithDelay(float t, std::function<void(ParticleSystemController*)> onDead, float delay);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Routine OneShot(float t, std::function<void(ParticleSystemController*)> onDead, float delay);
};

} // namespace Talvorin
