#pragma once
// A small particle system for reward effects: particles emitted over time or at once,
// flying with a start speed in a cone or circle, pulled by gravity, coloured and sized
// over their life, each with a custom 4-vector. It steps in Update (scaled or unscaled
// time); a step hook (an attractor) may then adjust velocities and positions, and
// components may read and write the particles in LateUpdate as well.
//
// Drawn by a ParticleSystemRenderer in the world or a UIParticleRenderer in a canvas.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Vector4.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/world/Gradient.h"
#include "engine/world/Particle.h"

#include <functional>
#include <span>
#include <vector>

namespace Engine {

class ParticleSystem : public Cloneable<ParticleSystem> {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Cone, Circle };

    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        // Above startSpeed: a random speed between the two.
        float startSpeedMax = 0.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        float startRotation = 0.0f;
        float gravityModifier = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        ShapeType shapeType = ShapeType::Cone;
        // Cone: half-angle in degrees around +y. Circle: every direction in the xy plane.
        float angle = 25.0f;
        // Particles start at a random point within this radius.
        float radius = 0.0f;
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;
    // 0: seeded from the object.
    std::uint32_t randomSeed = 0;
    static constexpr float kGravity = 9.81f;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);

    // Playing: started and not stopped, or stopped with particles still alive.
    bool isPlaying() const { return mPlaying && !mPaused; }
    bool isEmitting() const { return mEmitting && !mPaused; }
    bool isPaused() const { return mPaused; }
    bool isStopped() const { return !mPlaying && !mPaused; }
    float time() const { return mTime; }
    void SetTime(float seconds) { mTime = seconds < 0.0f ? 0.0f : seconds; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }

    // Copies up to `size` particles into `out`; returns how many.
    int GetParticles(Particle* out, int size) const;
    // Replaces the live particles with the first `count` of `in` (at most maxParticles).
    void SetParticles(const Particle* in, int count);
    std::span<Particle> particles() { return mParticles; }
    std::span<const Particle> particles() const { return mParticles; }
    // One 4-vector per live particle, in particle order.
    int GetCustomParticleData(std::vector<Vector4>& out) const;
    void SetCustomParticleData(const std::vector<Vector4>& data);

    // Called after every step with that step's seconds.
    using StepHook = std::function<void(ParticleSystem&, float)>;
    void SetStepHook(StepHook hook) { mStepHook = std::move(hook); }

    // Advances by `seconds` (the frame does this in Update).
    void Simulate(float seconds);
    // Colour and size of a particle now, over-lifetime modules applied.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    template <class F>
    void ForEachSystem(bool withChildren, F&& f);
    void EmitOne();

    std::vector<Particle> mParticles;
    std::vector<Vector4> mCustom;
    RandomGenerator mRandom{1};
    StepHook mStepHook;
    float mTime = 0.0f;
    float mEmitAccumulator = 0.0f;
    std::size_t mNextBurst = 0;
    bool mPlaying = false;
    bool mEmitting = false;
    bool mPaused = false;
    bool mSeeded = false;
};

} // namespace Engine
