#include "SceneLauncher.h"

#include "core/app/ApplicationManager.h"
#include "core/app/CoreScenes.h"
#include "foundation/Logger.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/SceneManager.h"

#include <cstdio>

namespace Talvorin {

namespace {

struct State {
    SceneLauncher::SlotHook slotHook;
    std::optional<SceneLauncher::Request> request;
    bool mainMenuShown = false;
    Engine::Event<Engine::Scene&>::Token loaded{};
    bool subscribed = false;
    int frameHook = 0;
};

State& S() {
    static State state;
    return state;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void Launch() {
    auto& s = S();
    const SceneLauncher::Request request = *s.request;
    SceneLauncher::Disarm();
    auto* app = ApplicationManager::Instance();
    if (!app || !Engine::SceneManager::IsKnown(request.scene)) {
        Logger::LogError("--scene: the game has no scene '" + request.scene + "'");
        std::fprintf(stderr, "mirelo: --scene: the game has no scene '%s'\n", request.scene.c_str());
        return;
    }
    if (s.slotHook)
        s.slotHook(request);
    app->LoadScene(request.scene);
}

} // namespace

void SceneLauncher::SetSlotHook(SlotHook hook) { S().slotHook = std::move(hook); }

std::string SceneLauncher::Check(const Request& request, bool debug) {
    if (!StartsWith(request.scene, kDebugPrefix))
        return {};
    if (!debug)
        return "--scene '" + request.scene + "' is a debug scene: it needs --debug";
    if (!Engine::SceneManager::IsRegistered(request.scene))
        return "--scene: the game has no scene '" + request.scene + "'";
    return {};
}

void SceneLauncher::Arm(Request request) {
    Disarm();
    auto& s = S();
    s.request = std::move(request);
    s.loaded = Engine::SceneManager::sceneLoaded().Subscribe([](Engine::Scene& scene) {
        if (scene.name() == CoreScenes::kMainMenu)
            S().mainMenuShown = true;
    });
    s.subscribed = true;
    // Loads start from a frame of their own, not from inside the load that showed the menu.
    s.frameHook = Engine::FrameHooks::Add(Engine::FramePhase::Input, [] {
        if (S().mainMenuShown && S().request)
            Launch();
    });
}

void SceneLauncher::Disarm() {
    auto& s = S();
    if (s.subscribed)
        Engine::SceneManager::sceneLoaded().Unsubscribe(s.loaded);
    if (s.frameHook)
        Engine::FrameHooks::Remove(s.frameHook);
    s.subscribed = false;
    s.frameHook = 0;
    s.request.reset();
    s.mainMenuShown = false;
}

} // namespace Talvorin
