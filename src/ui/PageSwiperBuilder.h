#pragma once
// Lays out a page swiper: a masked viewport, a strip of solid pages side by side and a row
// of diamonds that follow the page in view.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class UIPageSwiper;
class UISwipeIndicator;

class PageSwiperBuilder {
public:
    struct Parts {
        UIPageSwiper* swiper = nullptr;
        UISwipeIndicator* indicator = nullptr;
    };
    // One page per colour, each as wide as the viewport; the indicator is wired to the swiper.
    static Parts Make(Engine::GameObject& parent, Engine::Vector2 size, const std::vector<Engine::Color>& pageColors);
};

} // namespace Talvorin
