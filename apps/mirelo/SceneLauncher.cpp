/*
 * Holds one scene request until the main menu has shown, then loads it. Arm stores the request and
 * starts the MainMenuWatch, whose step calls Launch; all functions share the single State.
 */
#include "SceneLauncher.h"

#include "MainMenuWatch.h"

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
    MainMenuWatch mainMenu;
};

State& S() {
    static State state;
    return state;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

void Launch() {
    auto& s = S();
    // Copied because Disarm clears the stored request. Disarming before anything else makes this a
    // single attempt, even when the scene is unknown.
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
    // For example, "debug_x" is refused without the debug flag and must be registered with it,
    // while "x" passes here and is looked up in Launch.
    if (!debug)
        return "--scene '" + request.scene + "' is a debug scene: it needs --debug";
    if (!Engine::SceneManager::IsRegistered(request.scene))
        return "--scene: the game has no scene '" + request.scene + "'";
    return {};
}

void SceneLauncher::Arm(Request request) {
    // A second Arm replaces the first request; the slot hook survives, as Disarm leaves it alone.
    Disarm();
    S().request = std::move(request);
    S().mainMenu.Start([] {
        if (S().request)
            Launch();
    });
}

void SceneLauncher::Disarm() {
    S().mainMenu.Stop();
    S().request.reset();
}

} // namespace Talvorin
