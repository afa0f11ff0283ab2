#include "MainMenuWatch.h"

#include "core/app/CoreScenes.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/SceneManager.h"

namespace Talvorin {

void MainMenuWatch::Start(std::function<void()> step) {
    Stop();
    mStep = std::move(step);
    mLoaded = Engine::SceneManager::sceneLoaded().Subscribe([this](Engine::Scene& scene) {
        if (scene.name() == CoreScenes::kMainMenu)
            mShown = true;
    });
    mSubscribed = true;
    // Steps run from a frame of their own, not from inside the load that showed the menu.
    mFrameHook = Engine::FrameHooks::Add(Engine::FramePhase::Input, [this] {
        if (!mShown || !mStep)
            return;
        auto running = mStep; // the step may stop the watch
        running();
    });
}

void MainMenuWatch::Stop() {
    if (mSubscribed)
        Engine::SceneManager::sceneLoaded().Unsubscribe(mLoaded);
    if (mFrameHook)
        Engine::FrameHooks::Remove(mFrameHook);
    mSubscribed = false;
    mFrameHook = 0;
    mShown = false;
    mStep = nullptr;
}

} // namespace Talvorin
