/*
 * Pulls a particle system's live particles towards a target point and ends each one that arrives.
 * Setup places the emitter at the source, records the starting distance, colour and size, and
 * starts the system; from then on LateUpdate runs Steer, which copies the particles out, changes
 * them and writes them back. Colour and size follow a particle's progress through tables that are
 * refreshed at the start of a pass. Setup must come before any steering, and an instant Close ends
 * it again; a gradual Close keeps steering until the last particle is gone.
 */
#include "ui/UIPointAttractor.h"

#include "engine/core/Color32.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ParticleSystem.h"
#include "ui/ParticleCanvas.h"
#include "ui/UIHelpers.h"

#include <algorithm>
#include <cmath>

namespace Talvorin {

// Carries over references and settings but no running state: buffers, tables, callback, routine
// handle and pending lifetime start at their defaults. A copy of a running effect is therefore not
// set up and needs its own Setup.
UIPointAttractor::UIPointAttractor(const UIPointAttractor& other)
    : Engine::Cloneable<UIPointAttractor>(other), target(other.target), targetCamera(other.targetCamera),
      source(other.source), sourceCamera(other.sourceCamera), system(other.system), power(other.power),
      forceMode(other.forceMode), rotateTowardsTarget(other.rotateTowardsTarget),
      particleTransform(other.particleTransform), targetScaleFactor(other.targetScaleFactor),
      sourceScaleFactor(other.sourceScaleFactor), isMovingTarget(other.isMovingTarget),
      isMovingSource(other.isMovingSource), killOnArrival(other.killOnArrival),
      colorOverDistance(other.colorOverDistance), sizeOverDistance(other.sizeOverDistance),
      useColorOverDistance(other.useColorOverDistance), useSizeOverDistance(other.useSizeOverDistance),
      mKillDistance(other.mKillDistance) {}

void UIPointAttractor::VisitReferences(Engine::ReferenceVisitor& visitor) {
    visitor.Visit(target, source, system, particleTransform);
}

// References assigned beforehand win over components found on this object. The closing call leaves
// the object inactive until Setup activates it.
void UIPointAttractor::Awake() {
    if (!system) {
        system = GetComponent<Engine::ParticleSystem>();
    }
    if (!particleTransform) {
        particleTransform = GetComponent<Engine::RectTransform>();
    }
    Close(true);
}

// Without a particle canvas the world position itself is scaled, so the result is still usable; an
// unset source gives a default vector.
Engine::Vector3 UIPointAttractor::ConvertSource() const {
    const ParticleCanvas* layer = ParticleCanvas::Instance();
    if (!source) {
        return {};
    }
    return layer ? layer->GetPositionInParticleSpace(*source, sourceCamera, sourceScaleFactor)
                 : UIHelpers::GetWorldPosition(*source) * sourceScaleFactor;
}

Engine::Vector3 UIPointAttractor::ConvertTarget() const {
    const ParticleCanvas* layer = ParticleCanvas::Instance();
    if (!target) {
        return {};
    }
    return layer ? layer->GetPositionInParticleSpace(*target, targetCamera, targetScaleFactor)
                 : UIHelpers::GetWorldPosition(*target) * targetScaleFactor;
}

void UIPointAttractor::Setup(Engine::Transform& sourcePoint, const Engine::Camera* sourceCam, float sourceScale,
                             Engine::Transform& targetPoint, const Engine::Camera* targetCam, float targetScale,
                             int maxParticles, float playTime, std::function<void()> onPlayTimeDone,
                             std::function<void(const Engine::Particle&)> onArrived, bool bInstantDeath) {
    // Closing first clears particles left from an earlier run. It also drops the arrival callback
    // and deactivates the object, so both are set again only afterwards.
    Close(true);
    gameObject().SetActive(true);
    // A timer or drain wait left from the previous run would otherwise close the new one.
    if (activeRoutine.IsValid()) {
        StopRoutine(activeRoutine);
        activeRoutine = {};
    }
    onParticleArrived = std::move(onArrived);
    target = &targetPoint;
    targetCamera = targetCam;
    source = &sourcePoint;
    sourceCamera = sourceCam;
    sourceScaleFactor = sourceScale;
    targetScaleFactor = targetScale;
    // A limit of zero or less keeps the one the system already has.
    if (system && maxParticles > 0) {
        system->main.maxParticles = maxParticles;
    }
    int limit = system ? system->main.maxParticles : maxParticles;
    // The buffer only grows, with a tenth to spare: a limit of 100 allocates 110 entries, which
    // later also serve a limit of 105 without a new allocation.
    if (particles.size() < static_cast<std::size_t>(limit)) {
        std::size_t size = static_cast<std::size_t>(limit + limit / 10);
        particles.assign(size, {});
        customData.reserve(size);
    }
    // The conversion reads the source, camera and scale fields, so they must be assigned by now.
    currentSourcePosition = ConvertSource();
    if (particleTransform) {
        UIHelpers::SetWorldPosition(*particleTransform, currentSourcePosition);
    }
    currentTargetPosition = ConvertTarget();
    Engine::Vector3 d = currentTargetPosition - currentSourcePosition;
    // Kept squared because Steer compares it with squared distances.
    initialDistanceSqr = d.x * d.x + d.y * d.y + d.z * d.z;
    if (system) {
        systemStartColor = system->main.startColor;
        systemStartSize = system->main.startSize;
        system->Play(true);
    }
    // With no positive play time there is no timer: the completion callback is not called, and the
    // effect runs until something else closes it.
    if (playTime > 0.0f) {
        activeRoutine = StartRoutine(WaitPlayTime(playTime, std::move(onPlayTimeDone), bInstantDeath));
    }
    isSetup = true;
}

// The arguments are taken by value so that they live in the coroutine's own frame across the wait.
// The callback runs before Close, while the effect is still set up.
Engine::Routine UIPointAttractor::WaitPlayTime(float playTime, std::function<void()> onPlayTimeDone,
                                               bool bInstantDeath) {
    co_await Engine::WaitForSeconds{playTime};
    if (onPlayTimeDone) {
        onPlayTimeDone();
    }
    Close(bInstantDeath);
}

// Speed, rate and lifetime are written into the particle system itself, and Close does not restore
// them. The start colour and size that Setup recorded are left alone, so calling this after Setup
// does not make them stale.
void UIPointAttractor::ApplyRewardSettings(bool withColorOverDistance) {
    killOnArrival = true;
    power = 1200.0f;
    SetKillDistance(0.4f);
    isMovingTarget = false;
    isMovingSource = false;
    rotateTowardsTarget = false;
    forceMode = ForceMode2D::Constant;
    useSizeOverDistance = true;
    sizeOverDistance = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.6f);
    useColorOverDistance = withColorOverDistance;
    if (withColorOverDistance) {
        // The gradient multiplies the start colour: white leaves it unchanged at the start, and at
        // the target green is down to 85% and blue to 40%.
        colorOverDistance.SetKeys({{{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f}, {{1.0f, 0.85f, 0.4f, 1.0f}, 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 1.0f}});
    }
    SetStartSpeed(88.0f);
    SetEmitRateOverTime(20.0f);
    SetStartLifetime(5.0f);
}

// An instant close wipes the particles and deactivates the object at once. Otherwise only emission
// stops: isSetup and the callback stay, so particles in flight are still steered and reported
// until WaitForParticlesToDie makes the instant call.
void UIPointAttractor::Close(bool bInstant) {
    if (bInstant) {
        isSetup = false;
        if (system) {
            system->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
            system->Clear(true);
            system->SetTime(0.0f);
        }
        onParticleArrived = nullptr;
        gameObject().SetActive(false);
        return;
    }
    if (system) {
        system->Stop(true, Engine::ParticleSystem::StopBehavior::StopEmitting);
    }
    // The drain wait is started only on an active object, and its handle replaces that of any play
    // timer.
    if (gameObject().activeInHierarchy()) {
        activeRoutine = StartRoutine(WaitForParticlesToDie());
    }
}

Engine::Routine UIPointAttractor::WaitForParticlesToDie() {
    if (!system || system->isEmitting()) {
        co_return;
    }
    // Polls ten times a second, so the object can stay active for about 0.1 seconds after the last
    // particle has died.
    while (true) {
        co_await Engine::WaitForSeconds{0.1f};
        if (!system || system->particleCount() == 0) {
            // This routine is about to end, so its handle is dropped before closing; Setup stops
            // whatever routine the handle still names.
            activeRoutine = {};
            Close(true);
            co_return;
        }
    }
}

float UIPointAttractor::StartSpeed() const { return system ? system->main.startSpeed : 0.0f; }
void UIPointAttractor::SetStartSpeed(float speed) {
    if (system) {
        system->main.startSpeed = speed;
        system->main.startSpeedMax = 0.0f;
    }
}
float UIPointAttractor::EmitRateOverTime() const { return system ? system->emission.rateOverTime : 0.0f; }
void UIPointAttractor::SetEmitRateOverTime(float rate) {
    if (system) {
        system->emission.rateOverTime = rate;
    }
}
float UIPointAttractor::StartLifetime() const { return system ? system->main.startLifetime : 0.0f; }
void UIPointAttractor::SetStartLifetime(float seconds) {
    if (system) {
        system->main.startLifetime = seconds;
    }
}

void UIPointAttractor::LateUpdate() { Steer(Engine::Time::DeltaTime()); }

namespace {
// Exact comparison is enough here, because the cached values are plain copies and any difference
// means that a setting was changed.
bool SameColor(Engine::Color a, Engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameKeys(const std::vector<Engine::GradientColorKey>& a, const std::vector<Engine::GradientColorKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.time == y.time && SameColor(x.color, y.color); });
}
bool SameKeys(const std::vector<Engine::GradientAlphaKey>& a, const std::vector<Engine::GradientAlphaKey>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x.time == y.time && x.alpha == y.alpha; });
}
bool SameKeys(const std::vector<Engine::Keyframe>& a, const std::vector<Engine::Keyframe>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.time == y.time && x.value == y.value && x.inTangent == y.inTangent && x.outTangent == y.outTangent;
    });
}
} // namespace

// Rebuilds a table only when its option is on and its inputs differ from the cached copies. An
// option switched on later finds its table empty or compares it afresh, so Steer can index it
// right after this call.
void UIPointAttractor::RefreshTables() {
    constexpr float kLast = static_cast<float>(kTableSteps - 1);
    if (useColorOverDistance && (mColorTable.empty() || !SameColor(mTableStartColor, systemStartColor) ||
                                 !SameKeys(mTableColorKeys, colorOverDistance.colorKeys()) ||
                                 !SameKeys(mTableAlphaKeys, colorOverDistance.alphaKeys()))) {
        mTableStartColor = systemStartColor;
        mTableColorKeys = colorOverDistance.colorKeys();
        mTableAlphaKeys = colorOverDistance.alphaKeys();
        mColorTable.resize(kTableSteps);
        for (int i = 0; i < kTableSteps; ++i) {
            Engine::Color g = colorOverDistance.Evaluate(static_cast<float>(i) / kLast);
            Engine::Color mixed{g.r * systemStartColor.r, g.g * systemStartColor.g, g.b * systemStartColor.b,
                                g.a * systemStartColor.a};
            // The round trip through bytes puts each channel on a multiple of 1/255.
            Engine::Color32 bytes = Engine::Color32::FromColor(mixed);
            mColorTable[static_cast<std::size_t>(i)] = {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f,
                                                        bytes.a / 255.0f};
        }
    }
    if (useSizeOverDistance && (mSizeTable.empty() || mTableStartSize != systemStartSize ||
                                !SameKeys(mTableSizeKeys, sizeOverDistance.keys()))) {
        mTableStartSize = systemStartSize;
        mTableSizeKeys = sizeOverDistance.keys();
        mSizeTable.resize(kTableSteps);
        for (int i = 0; i < kTableSteps; ++i) {
            mSizeTable[static_cast<std::size_t>(i)] =
                sizeOverDistance.Evaluate(static_cast<float>(i) / kLast) * systemStartSize;
        }
    }
}

void UIPointAttractor::Steer(float deltaTime) {
    if (!isSetup || !target || !source || !system) {
        return;
    }
    RefreshTables();
    // At most as many particles as the buffer holds are fetched, which is why Setup sizes it from
    // the system's limit.
    int count = system->GetParticles(particles.data(), static_cast<int>(particles.size()));
    // The custom stream only carries the arrival state: read and written when that is in use.
    if (count == 0 || (killOnArrival && system->GetCustomParticleData(customData) != count)) {
        // States and particles are matched by index, so with differing counts a particle could be
        // judged by another's last distance. Leaving here also keeps a pending lifetime for a
        // later pass.
        return;
    }
    if (isMovingTarget) {
        currentSourcePosition = ConvertSource();
        if (particleTransform) {
            UIHelpers::SetWorldPosition(*particleTransform, currentSourcePosition);
        }
    }
    if (isMovingSource) {
        currentTargetPosition = ConvertTarget();
    }
    const Engine::Vector3 goal = currentTargetPosition;
    for (int i = 0; i < count; ++i) {
        Engine::Particle& p = particles[static_cast<std::size_t>(i)];
        float dx = goal.x - p.position.x;
        float dy = goal.y - p.position.y;
        float distSqr = dx * dx + dy * dy;
        float h = std::sqrt(distSqr);
        float progress = 1.0f;
        bool overDistance = useColorOverDistance || useSizeOverDistance;
        if (overDistance && initialDistanceSqr > 0.0f) {
            // Progress follows the squared distance: starting 10 units away, a particle 5 units
            // from the goal has 1 - 25/100 = 0.75. One farther away than the start is held at 0,
            // and a starting distance of zero leaves progress at 1.
            progress = std::clamp(1.0f - distSqr / initialDistanceSqr, 0.0f, 1.0f);
        }
        bool arrived = h <= mKillDistance;
        // In the custom data, x marks a particle as seen and y holds its last distance. Distances
        // of 3, 1 and then 2 count as arrival on the third pass, which catches particles too fast
        // to be sampled inside the kill distance. Without this option, only the kill distance ends
        // them.
        if (killOnArrival) {
            Engine::Vector4& data = customData[static_cast<std::size_t>(i)];
            if (data.x == 0.0f) {
                data.x = 1.0f;
                data.y = h;
            } else if (h > data.y) {
                data.x = 0.0f;
                arrived = true;
            } else {
                data.y = h;
            }
        }
        // The zero lifetime reaches the system when the buffer is written back after the loop, so
        // the callback runs before the particle is gone.
        if (arrived) {
            p.remainingLifetime = 0.0f;
            if (onParticleArrived) {
                onParticleArrived(p);
            }
            continue;
        }
        if (activeRemainingLifetimeSetter) {
            p.remainingLifetime = *activeRemainingLifetimeSetter;
        }
        // The distance cannot be zero from here on: the kill distance is never negative, so a
        // particle exactly on the goal has already arrived. At distance 4, a power of 200 pulls
        // with 200, 50 or 12.5 in the three modes.
        float pull = power;
        if (forceMode == ForceMode2D::InverseLinear) {
            pull /= h;
        } else if (forceMode == ForceMode2D::InverseSquared) {
            pull /= distSqr;
        }
        p.velocity.x += pull * (dx / h) * deltaTime;
        p.velocity.y += pull * (dy / h) * deltaTime;
        if (overDistance) {
            // Progress 0.75 gives 767.25: colour takes the nearest entry, 767, while size blends a
            // quarter of the way from entry 767 to 768. At progress 1 the next entry is capped at
            // the last one.
            float at = progress * static_cast<float>(kTableSteps - 1);
            auto step = static_cast<std::size_t>(at);
            if (useColorOverDistance) {
                p.startColor = mColorTable[static_cast<std::size_t>(at + 0.5f)];
            }
            if (useSizeOverDistance) {
                std::size_t next = std::min(step + 1, static_cast<std::size_t>(kTableSteps - 1));
                float f = at - static_cast<float>(step);
                p.startSize = mSizeTable[step] + (mSizeTable[next] - mSizeTable[step]) * f;
            }
        }
        if (rotateTowardsTarget) {
            // With x passed first, the angle is measured from the upward axis: velocity straight
            // up gives 0 degrees, and to the right gives 90.
            p.rotation = std::atan2(p.velocity.x, p.velocity.y) * 57.29578f;
        }
    }
    if (killOnArrival) {
        system->SetCustomParticleData(customData);
    }
    system->SetParticles(particles.data(), count);
    activeRemainingLifetimeSetter.reset();
}

} // namespace Talvorin
