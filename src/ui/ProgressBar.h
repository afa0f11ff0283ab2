#pragma once
// A filled image that moves to each new progress value.

#include "core/bundles/IProgress.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Talvorin {

class ProgressBar : public Engine::Cloneable<ProgressBar>, public IProgress {
public:
    Engine::Ref<Engine::Image> image;
    float tweenDuration = 0.1f;

    float Progress() const { return progress; }
    void SetProgress(float value) override;
    void Reset(bool resetToFull);

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    float progress = 0.0f;
};

} // namespace Talvorin
