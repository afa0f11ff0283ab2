/*
 * Keeps a progress value and shows it as an image's fill, tweened by SetProgress and set at once
 * by Reset. The value changes immediately, even while the image is still moving or absent.
 */
#include "ui/ProgressBar.h"

#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {

void ProgressBar::VisitReferences(Engine::ReferenceVisitor& visitor) { visitor.Visit(image); }

void ProgressBar::SetProgress(float value) {
    progress = value;
    if (!image)
        return;
    // Ends the tween of an earlier value, so that two never write the same fill.
    Engine::Tweens::Kill(static_cast<const void*>(image.Get()));
    auto target = image;
    Engine::Tweens::To([target] { return target ? target->fillAmount() : 0.0f; },
                       [target](float v) {
                           if (target)
                               target->SetFillAmount(v);
                       },
                       value, tweenDuration)
        .SetTarget(image.Get());
}

void ProgressBar::Reset(bool resetToFull) {
    progress = resetToFull ? 1.0f : 0.0f;
    if (!image)
        return;
    // A tween still running would overwrite the fill set below.
    Engine::Tweens::Kill(static_cast<const void*>(image.Get()));
    image->SetFillAmount(progress);
}

} // namespace Talvorin
