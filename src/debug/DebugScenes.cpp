/*
 * Enters four developer scenes in the scene manager, each with its name, a builder and an asset
 * path. The builders are only handed over as callbacks, so registering creates no screen.
 */
#include "debug/DebugScenes.h"

#include "debug/BoardGameTests.h"
#include "debug/CardDeckTester.h"

#include "debug/DebugTooltipsScreen.h"
#include "debug/DebugWidgetsScreen.h"
#include "engine/core/SceneManager.h"

namespace Talvorin {

// A further scene needs a name constant in the class and an entry here.
void DebugScenes::RegisterAll() {
    Engine::SceneManager::RegisterScene(
        kWidgets, [](Engine::Scene&) { DebugWidgetsScreen::BuildScene(); }, "Assets/Scenes/debug_widgets.scene");
    Engine::SceneManager::RegisterScene(
        kTooltips, [](Engine::Scene&) { DebugTooltipsScreen::BuildScene(); }, "Assets/Scenes/debug_tooltips.scene");
    // The encounter bench plays the board-game encounters through DebugServices::EncounterPreview().
    Engine::SceneManager::RegisterScene(
        kEncounters, [](Engine::Scene&) { BoardGameTests::BuildScene(); }, "Assets/Scenes/debug_encounters.scene");
    Engine::SceneManager::RegisterScene(
        kTarotDeck, [](Engine::Scene&) { CardDeckTester::BuildScene(); }, "Assets/Scenes/debug_tarotdeck.scene");
}

} // namespace Talvorin
