#pragma once
// The shared particle layer ("@ParticleCanvas", above the dialogs) and the conversions of
// positions from any canvas or camera into its particle space.

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace Engine {
class Camera;
class Canvas;
class ParticleSystem;
class RectTransform;
class Transform;
class UIParticleRenderer;
} // namespace Engine

namespace Talvorin {

class UIPointAttractor;
class UISparkManager;

class ParticleCanvas : public Engine::Cloneable<ParticleCanvas> {
public:
    static constexpr const char* kObjectName = "@ParticleCanvas";
    // Above the dialog layer (100) and the tutorial layers.
    static constexpr int kSortingOrder = 150;
    static constexpr int kSparkPoolSize = 8;

    static ParticleCanvas* Instance();
    // Builds the persistent layer once; later calls answer the same one.
    static ParticleCanvas& EnsureCreated();

    Engine::Ref<Engine::ParticleSystem> canvasPS;
    Engine::Ref<Engine::UIParticleRenderer> canvasUIPS;
    Engine::Ref<UIPointAttractor> canvasPA;
    Engine::Ref<UISparkManager> canvasSM;
    Engine::Ref<Engine::Canvas> particleCanvas;
    // Overlay canvases have no camera: none.
    Engine::Camera* particleCamera = nullptr;
    Engine::Ref<Engine::RectTransform> particleCanvasTransfrom;

    void Awake() override;
    void OnDestroy() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    Engine::Vector3 GetPositionInParticleSpace(const Engine::Transform& point, const Engine::Camera* objectCamera,
                                               float scaleFactor) const;
    Engine::Vector3 GetPositionInParticleSpace2(Engine::Vector3 position, const Engine::Camera* objectCamera,
                                                float scaleFactor) const;
    Engine::Rect GetRectInParticleSpace(const Engine::Rect& screenRect) const;
};

} // namespace Talvorin
