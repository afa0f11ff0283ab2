#pragma once
// Steers the live particles of a particle system towards a target point every frame, after
// the frame's other updates, and reports each particle that arrives. Per-particle state (seen,
// last distance) rides in the particles' first custom-data stream.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/world/Gradient.h"
#include "engine/world/Particle.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {
class Camera;
class ParticleSystem;
class RectTransform;
class Transform;
} // namespace Engine

namespace Talvorin {

class UIPointAttractor : public Engine::Cloneable<UIPointAttractor> {
public:
    enum class ForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

    Engine::Ref<Engine::Transform> target;
    const Engine::Camera* targetCamera = nullptr;
    Engine::Ref<Engine::Transform> source;
    const Engine::Camera* sourceCamera = nullptr;
    Engine::Ref<Engine::ParticleSystem> system;
    float power = 200.0f;
    ForceMode2D forceMode = ForceMode2D::Constant;
    std::vector<Engine::Particle> particles;
    bool rotateTowardsTarget = false;
    Engine::Ref<Engine::RectTransform> particleTransform;
    bool isSetup = false;
    std::vector<Engine::Vector4> customData;
    float targetScaleFactor = 1.0f;
    float sourceScaleFactor = 1.0f;
    bool isMovingTarget = true;
    bool isMovingSource = true;
    bool killOnArrival = false;
    Engine::Vector3 currentSourcePosition;
    Engine::Vector3 currentTargetPosition;
    Engine::RoutineHandle activeRoutine;
    std::function<void(const Engine::Particle&)> onParticleArrived;
    Engine::Gradient colorOverDistance;
    Engine::AnimationCurve sizeOverDistance;
    float initialDistanceSqr = 0.0f;
    bool useColorOverDistance = false;
    bool useSizeOverDistance = false;
    Engine::Color systemStartColor = Engine::Color::White();
    float systemStartSize = 1.0f;
    std::optional<float> activeRemainingLifetimeSetter;

    UIPointAttractor() = default;
    UIPointAttractor(const UIPointAttractor& other);

    float killDistance() const { return mKillDistance; }
    void SetKillDistance(float distance) { mKillDistance = distance < 0.0f ? 0.0f : distance; }

    void Setup(Engine::Transform& sourcePoint, const Engine::Camera* sourceCam, float sourceScale,
               Engine::Transform& targetPoint, const Engine::Camera* targetCam, float targetScale, int maxParticles,
               float playTime, std::function<void()> onPlayTimeDone,
               std::function<void(const Engine::Particle&)> onArrived, bool bInstantDeath);
    void Close(bool bInstant);
    // What the reward screens set after Setup: a strong constant pull, arrival on overshoot,
    // fixed ends, shrinking on the way, and colour over the distance when asked.
    void ApplyRewardSettings(bool withColorOverDistance);

    float StartSpeed() const;
    void SetStartSpeed(float speed);
    float EmitRateOverTime() const;
    void SetEmitRateOverTime(float rate);
    float StartLifetime() const;
    void SetStartLifetime(float seconds);
    // For the next steering pass only.
    void SetActiveRemainingLifetime(float seconds) { activeRemainingLifetimeSetter = seconds; }

    // One steering pass over the live particles with `deltaTime` (the frame's, in LateUpdate).
    void Steer(float deltaTime);

    void Awake() override;
    void LateUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    Engine::Vector3 ConvertSource() const;
    Engine::Vector3 ConvertTarget() const;
    Engine::Routine WaitPlayTime(float playTime, std::function<void()> onPlayTimeDone, bool bInstantDeath);
    Engine::Routine WaitForParticlesToDie();

    // Colour and size over distance are read from tables of kTableSteps steps over the progress,
    // built again whenever the gradient, the curve or the start values change: a steering pass
    // over thousands of particles then costs a lookup each.
    static constexpr int kTableSteps = 1024;
    void RefreshTables();

    float mKillDistance = 0.5f;
    std::vector<Engine::Color> mColorTable;
    std::vector<float> mSizeTable;
    std::vector<Engine::GradientColorKey> mTableColorKeys;
    std::vector<Engine::GradientAlphaKey> mTableAlphaKeys;
    std::vector<Engine::Keyframe> mTableSizeKeys;
    Engine::Color mTableStartColor;
    float mTableStartSize = 0.0f;
};

} // namespace Talvorin
