#pragma once
// The fades of the image a web view's page is shown in: in after a delay, out at once.

#include <functional>

#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace Talvorin {

class PageImageFade {
public:
    static constexpr float kFadeSeconds = 0.5f;

    // Fades to alpha 1 (after `delayIn`) or 0 over 0.5 s, stopping earlier fades; `completion`
    // runs when it ends, at once without an image.
    static void Show(const Engine::Ref<Engine::Image>& image, bool on, float delayIn, std::function<void()> completion);
    static void ShowImmediate(const Engine::Ref<Engine::Image>& image, bool on);
};

} // namespace Talvorin
