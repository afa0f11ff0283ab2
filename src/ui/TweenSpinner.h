#pragma once
// Turns a wheel image with fading trail copies that follow it a little later.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "ui/TweenSpinnerData.h"

#include <vector>

namespace Engine {
class Image;
}

namespace Talvorin {

class TweenSpinner : public Engine::Cloneable<TweenSpinner> {
public:
    using Direction = TweenSpinnerData::Direction;

    Engine::Ref<Engine::Image> spinner;
    // The spinner first, then its trail copies.
    std::vector<Engine::Ref<Engine::Image>> trails;
    TweenSpinnerData data;

    // The angle a spin ends at beyond its whole revolutions.
    float Degrees() const { return mDegrees; }
    void SetDegrees(float degrees) { mDegrees = degrees; }

    // Trails of an earlier set-up are destroyed first.
    void Setup(const TweenSpinnerData& spinnerData);
    Engine::Sequence Spin(float duration);
    void SetSpinAngle(float angle);
    float GetSpinAngle() const;
    void Shutdown();

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    float mDegrees = 0.0f;
};

} // namespace Talvorin
