#pragma once
// Runs a step once a frame (input phase) from the frame after "mainmenu" first shows until
// stopped: the start of what the command line asks to happen on the main menu.
#include "engine/core/Delegate.h"

#include <functional>

namespace Engine {
class Scene;
}

namespace Talvorin {

// Held for the whole run (its hooks point at it).
class MainMenuWatch {
public:
    MainMenuWatch() = default;
    MainMenuWatch(const MainMenuWatch&) = delete;
    MainMenuWatch& operator=(const MainMenuWatch&) = delete;

    void Start(std::function<void()> step);
    // May be called from the step itself.
    void Stop();
    bool Running() const { return mSubscribed; }

private:
    std::function<void()> mStep;
    bool mShown = false;
    Engine::Event<Engine::Scene&>::Token mLoaded{};
    bool mSubscribed = false;
    int mFrameHook = 0;
};

} // namespace Talvorin
