#pragma once
// Day 7 on the check-in popup: its coins and free reading while open, the checkmark once
// checked, and its own check animation (under its own input block).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace Engine {
class Image;
class ParticleSystem;
class TextLabel;
class Texture2D;
class Transform;
} // namespace Engine

namespace Talvorin {

class TarotDayReadingIcon : public Engine::Cloneable<TarotDayReadingIcon> {
public:
    Engine::Ref<Engine::Image> bgNormal;
    Engine::Ref<Engine::Image> bgGlow;
    Engine::Ref<Engine::TextLabel> bodyText;
    Engine::Ref<Engine::Image> checkedImage;
    Engine::Ref<Engine::Transform> particleGroup;
    Engine::Ref<Engine::Transform> particleWorldGroup;
    Engine::Ref<Engine::ParticleSystem> fireworkParticles;
    Engine::Ref<Engine::Transform> particleTarget;
    std::shared_ptr<Engine::Texture2D> dissolveImage;
    std::shared_ptr<Engine::Texture2D> dissolveMask;
    std::shared_ptr<Engine::Texture2D> dissolveEdge;

    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void SetRedeemed(bool isRedeemed, const std::string& text, bool wasJustRedeemed);
    Engine::Sequence DoRedeemedEffect();

private:
    Engine::Sequence mEffect;
    int inputToken = 0;
    bool holdsBlock = false;
};

} // namespace Talvorin
