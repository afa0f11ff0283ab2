/*
 * Drives one particle effect, either directly or as a timed one-shot. Both one-shot calls end in
 * the same coroutine, which waits out the delay, starts the effect, waits again and then hands
 * this controller to the callback. Without a particle system nothing plays, but the callback still
 * comes.
 */
#include "ui/ParticleSystemController.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/world/ParticleSystem.h"

namespace Talvorin {

void ParticleSystemController::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(main); }

void ParticleSystemController::Play() {
    if (main) {
        main->Play(true);
    }
}

void ParticleSystemController::Reset() {
    if (main) {
        main->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
        main->SetTime(0.0f);
    }
}

void ParticleSystemController::PlayOneShot(float t, std::function<void(ParticleSystemController*)> onDead) {
    PlayOneShotWithDelay(t, std::move(onDead), 0.0f);
}

void ParticleSystemController::PlayOneShotWithDelay(float t, std::function<void(ParticleSystemController*)> onDead,
                                                    float delay) {
    StartRoutine(OneShot(t, std::move(onDead), delay));
}

Engine::Routine ParticleSystemController::OneShot(float t, std::function<void(ParticleSystemController*)> onDead,
                                                  float delay) {
    if (delay > 0.0f) {
        co_await Engine::WaitForSeconds{delay};
    }
    Play();
    // The wait is the caller's `t`, not the effect's own length: delay 0.5 and t 2 call back after
    // about 2.5 seconds.
    co_await Engine::WaitForSeconds{t};
    if (onDead) {
        onDead(this);
    }
}

} // namespace Talvorin
