/*
 * Advances particles step by step and keeps one custom vector at the same index for each. Update
 * passes frame time to Simulate, which ages and drops particles, moves the survivors, emits new
 * ones and then runs the step hook. Play, Stop, Pause and Clear set the state that Simulate acts
 * on, here and optionally in the systems below. Code that adds, drops or reorders particles has to
 * treat mParticles and mCustom alike, or the pairing is lost.
 */
#include "engine/world/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Copies the settings but not the running state: a clone starts stopped and empty, without the
// step hook, and seeds its own generator in Awake.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other), main(other.main), emission(other.emission), shape(other.shape),
      colorOverLifetime(other.colorOverLifetime), sizeOverLifetime(other.sizeOverLifetime),
      randomSeed(other.randomSeed) {}

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren)
        return;
    for (GameObject* child : gameObject().children())
        for (ParticleSystem* s : child->GetComponentsInChildren<ParticleSystem>(true))
            f(*s);
}

void ParticleSystem::Awake() {
    if (!mSeeded) {
        mSeeded = true;
        // A nonzero randomSeed makes the sequence repeatable; mSeeded keeps a second Awake from
        // restarting it.
        mRandom.InitState(randomSeed != 0 ? randomSeed : static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u);
    }
    mParticles.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
    mCustom.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake && !mPlaying)
        Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A paused system just resumes, with its clock, emission remainder and burst position as
        // they were.
        if (s.mPaused) {
            s.mPaused = false;
            return;
        }
        if (!s.mEmitting) {
            // After a Stop with particles still alive, the clock runs on unless it has reached
            // duration; the bursts are rearmed either way.
            if (!s.mPlaying || s.mTime >= s.main.duration)
                s.mTime = 0.0f;
            s.mEmitAccumulator = 0.0f;
            s.mNextBurst = 0;
        }
        s.mPlaying = true;
        s.mEmitting = true;
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        s.mEmitting = false;
        s.mPaused = false;
        if (behavior == StopBehavior::StopEmittingAndClear) {
            s.mParticles.clear();
            s.mCustom.clear();
        }
        // Survivors keep the system playing so that Simulate goes on ageing them; it clears the
        // flag when the last one is gone.
        s.mPlaying = !s.mParticles.empty();
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        if (s.mPlaying)
            s.mPaused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        s.mParticles.clear();
        s.mCustom.clear();
        if (!s.mEmitting)
            s.mPlaying = false;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
    // Simulate does nothing unless mPlaying is set. mEmitting stays untouched, so a stopped system
    // plays out these particles without starting its timed emission.
    if (!mParticles.empty())
        mPlaying = true;
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped and the existing ones stay.
    if (static_cast<int>(mParticles.size()) >= main.maxParticles)
        return;
    Particle p;
    float direction;
    if (shape.shapeType == ShapeType::Circle) {
        direction = mRandom.Range(0.0f, 360.0f);
    } else {
        // 90 degrees points along +y, so an angle of 25 gives directions from 65 to 115 degrees.
        direction = 90.0f + mRandom.Range(-shape.angle, shape.angle);
    }
    float rad = direction * Mathf::Deg2Rad;
    Vector3 dir{std::cos(rad), std::sin(rad), 0.0f};
    float speed =
        main.startSpeedMax > main.startSpeed ? mRandom.Range(main.startSpeed, main.startSpeedMax) : main.startSpeed;
    Vector3 offset;
    if (shape.radius > 0.0f) {
        float a = mRandom.Range(0.0f, 2.0f * Mathf::PI);
        // The square root spreads points evenly over the disc's area; without it they would crowd
        // the centre. A random value of 0.25 lands at half the radius.
        float r = shape.radius * std::sqrt(mRandom.Value());
        offset = {std::cos(a) * r, std::sin(a) * r, 0.0f};
    }
    p.position = offset;
    p.velocity = dir * speed;
    // World particles are converted once, at birth, so later movement of the object does not carry
    // them along. Local ones stay relative to it.
    if (main.simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(offset);
        p.velocity = t.TransformVector(p.velocity);
    }
    p.startLifetime = main.startLifetime;
    p.remainingLifetime = main.startLifetime;
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    p.rotation = main.startRotation;
    p.randomSeed = mRandom.NextUInt();
    mParticles.push_back(p);
    mCustom.push_back(Vector4{});
}

void ParticleSystem::Simulate(float seconds) {
    if (!mPlaying || mPaused || seconds <= 0.0f)
        return;
    float before = mTime;
    mTime += seconds;
    // Age, then drop the dead (keeping order, so custom data stays paired).
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mParticles.size(); ++i) {
        Particle& p = mParticles[i];
        if (p.remainingLifetime <= 0.0f)
            continue;
        p.remainingLifetime -= seconds;
        if (p.remainingLifetime <= 0.0f)
            continue;
        // kept never passes i, so this copy cannot overwrite a particle that has not been visited
        // yet.
        mParticles[kept] = p;
        mCustom[kept] = mCustom[i];
        ++kept;
    }
    mParticles.resize(kept);
    mCustom.resize(kept);

    Vector3 gravity{0.0f, -kGravity * main.gravityModifier, 0.0f};
    for (Particle& p : mParticles) {
        // Velocity changes before position, so the move already includes this step's gravity.
        // Particles emitted further down are neither aged nor moved until the next step.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.rotation += p.angularVelocity * seconds;
    }

    if (mEmitting) {
        // Only the part of the step after the start delay counts, and without looping only the
        // part before the end. With a delay of 1, a step from 0.9 to 1.1 emits for 0.1 seconds.
        float emitFrom = std::max(before, main.startDelay);
        float emitTo = mTime;
        if (!main.loop)
            emitTo = std::min(emitTo, main.startDelay + main.duration);
        if (emission.enabled && emitTo > emitFrom) {
            // The fraction carries over between steps, so low rates still emit. At rate 10 and
            // steps of 0.016, each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
            mEmitAccumulator += emission.rateOverTime * (emitTo - emitFrom);
            int count = static_cast<int>(mEmitAccumulator);
            mEmitAccumulator -= static_cast<float>(count);
            for (int i = 0; i < count; ++i)
                EmitOne();
            float cycle = main.duration > 0.0f ? std::fmod(mTime - main.startDelay, main.duration) : 0.0f;
            // The index stops at the first burst that is not yet due, so the list has to be in
            // ascending time order.
            for (; mNextBurst < emission.bursts.size() && emission.bursts[mNextBurst].time <= cycle; ++mNextBurst)
                for (int i = 0; i < emission.bursts[mNextBurst].count; ++i)
                    EmitOne();
            // A change in the whole number of cycles rewinds the burst index: with duration 5 and
            // no delay, going from 4.9 to 5.1 moves the floor from 0 to 1.
            if (main.loop && main.duration > 0.0f &&
                std::floor((mTime - main.startDelay) / main.duration) >
                    std::floor((before - main.startDelay) / main.duration))
                mNextBurst = 0;
        }
        if (!main.loop && mTime >= main.startDelay + main.duration)
            mEmitting = false;
    }
    // The hook runs after movement and emission, so it sees this step's new particles too. The
    // check below comes last to take account of particles it adds or clears.
    if (mStepHook)
        mStepHook(*this, seconds);
    if (!mEmitting && mParticles.empty())
        mPlaying = false;
}

void ParticleSystem::Update() { Simulate(main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

int ParticleSystem::GetParticles(Particle* out, int size) const {
    int n = std::min(size, static_cast<int>(mParticles.size()));
    std::copy_n(mParticles.begin(), std::max(n, 0), out);
    return std::max(n, 0);
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
    std::size_t n = static_cast<std::size_t>(std::clamp(count, 0, main.maxParticles));
    // The input must not point into this system's own particles, since assign cannot take a range
    // of itself. Custom vectors stay with their index, so a caller that reorders particles has to
    // reorder those as well.
    mParticles.assign(in, in + n);
    mCustom.resize(n);
    if (n > 0)
        mPlaying = true;
}

int ParticleSystem::GetCustomParticleData(std::vector<Vector4>& out) const {
    out.assign(mCustom.begin(), mCustom.end());
    return static_cast<int>(out.size());
}

void ParticleSystem::SetCustomParticleData(const std::vector<Vector4>& data) {
    // Surplus input is ignored, and particles beyond the end of a short input keep their old
    // vectors.
    for (std::size_t i = 0; i < mCustom.size() && i < data.size(); ++i)
        mCustom[i] = data[i];
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime.enabled)
        c = c * colorOverLifetime.color.Evaluate(p.AgeFraction());
    return c;
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    float s = p.startSize;
    // An enabled module with an empty curve leaves the start size unchanged.
    if (sizeOverLifetime.enabled && sizeOverLifetime.size.length() > 0)
        s *= sizeOverLifetime.size.Evaluate(p.AgeFraction());
    return s;
}

} // namespace Engine
