#pragma once
// A callback that runs at most once however many ways it is reached (a tween's completion and
// its kill both lead to it), so a wait is let go exactly once.

#include <functional>
#include <memory>
#include <utility>

namespace Talvorin {

inline std::function<void()> OnceCallback(std::function<void()> f) {
    auto held = std::make_shared<std::function<void()>>(std::move(f));
    return [held] {
        if (*held) {
            auto run = std::move(*held);
            *held = nullptr;
            run();
        }
    };
}

} // namespace Talvorin
