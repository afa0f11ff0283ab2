/*
 * Changes an image's alpha by tween or at once, first killing the tweens already on that image so
 * that an older fade cannot overwrite the new alpha.
 */
#include "liveops/community/PageImageFade.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Talvorin {

void PageImageFade::Show(const Engine::Ref<Engine::Image>& image, bool on, float delayIn,
                         std::function<void()> completion) {
    if (!image) {
        if (completion)
            completion();
        return;
    }
    Engine::Tweens::Kill(image.Get());
    // With a delay of 2 s a fade-in ends after 2.5 s; a fade-out ignores delayIn and ends after
    // 0.5 s.
    Engine::DOFade(*image, on ? 1.0f : 0.0f, kFadeSeconds)
        .SetDelay(on ? delayIn : 0.0f)
        .OnComplete([completion = std::move(completion)] {
            if (completion)
                completion();
        });
}

void PageImageFade::ShowImmediate(const Engine::Ref<Engine::Image>& image, bool on) {
    if (!image)
        return;
    Engine::Tweens::Kill(image.Get());
    auto color = image->color();
    color.a = on ? 1.0f : 0.0f;
    image->SetColor(color);
}

} // namespace Talvorin
