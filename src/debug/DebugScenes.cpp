#include "debug/DebugScenes.h"

#include "debug/DebugTooltipsScreen.h"
#include "debug/DebugWidgetsScreen.h"
#include "engine/core/SceneManager.h"

namespace Talvorin {

void DebugScenes::RegisterAll() {
    Engine::SceneManager::RegisterScene(
        kWidgets, [](Engine::Scene&) { DebugWidgetsScreen::BuildScene(); }, "Assets/Scenes/debug_widgets.scene");
    Engine::SceneManager::RegisterScene(
        kTooltips, [](Engine::Scene&) { DebugTooltipsScreen::BuildScene(); }, "Assets/Scenes/debug_tooltips.scene");
}

} // namespace Talvorin
