#pragma once
// One of days 1 to 6 on the check-in popup: the day, its coins while open, the checkmark once
// checked, and the check animation of the day just checked in (under its own input block).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class TextLabel;
class Texture2D;
class Transform;
} // namespace Engine

namespace Talvorin {

class TarotDayIcon : public Engine::Cloneable<TarotDayIcon> {
public:
    static constexpr int kFireworksMin = 20;
    static constexpr int kFireworksMax = 35; // exclusive

    Engine::Ref<Engine::TextLabel> dayText;
    Engine::Ref<Engine::Image> glowImage;
    Engine::Ref<Engine::CanvasGroup> checkedGroup;
    Engine::Ref<Engine::Image> checkedBgGlow;
    Engine::Ref<Engine::Image> checkedBgNormal;
    Engine::Ref<Engine::Image> checkedImage;
    Engine::Ref<Engine::Image> checkHighlightedImage;
    Engine::Ref<Engine::CanvasGroup> uncheckedGroup;
    Engine::Ref<Engine::TextLabel> coinText;
    Engine::Ref<Engine::Transform> particleGroup;
    Engine::Ref<Engine::Transform> particleWorldGroup;
    Engine::Ref<Engine::ParticleSystem> fireworkParticles;
    std::shared_ptr<Engine::Texture2D> dissolveImage;
    std::shared_ptr<Engine::Texture2D> dissolveMask;
    std::shared_ptr<Engine::Texture2D> dissolveEdge;

    void Update() override;
    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetRedeemed(int dayIndex, int coins, bool isRedeemed, bool wasJustRedeemed);
    Engine::Sequence DoRedeemedEffect();

private:
    void ShowChecked(bool highlighted);
    void Finish();

    Engine::Sequence mEffect;
    int inputToken = 0;
    bool holdsBlock = false;
};

} // namespace Talvorin
