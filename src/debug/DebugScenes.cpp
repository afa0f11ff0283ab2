#include "debug/DebugScenes.h"

#include "debug/BoardGameTests.h"
#include "debug/CardDeckTester.h"

#include "debug/DebugTooltipsScreen.h"
#include "debug/DebugWidgetsScreen.h"
#include "engine/core/SceneManager.h"

namespace Talvorin {

void DebugScenes::RegisterAll() {
    Engine::SceneManager::RegisterScene(
        kWidgets, [](Engine::Scene&) { DebugWidgetsScreen::BuildScene(); }, "Assets/Scenes/debug_widgets.scene");
    Engine::SceneManager::RegisterScene(
        kTooltips, [](Engine::Scene&) { DebugTooltipsScreen::BuildScene(); }, "Assets/Scenes/debug_tooltips.scene");
    // PENDING(boardgame, dailies): the benches show the board-game encounters and the tarot deck
    // through DebugServices::EncounterPreview() and TarotDeck(); until those are installed they
    // open over no assets.
    Engine::SceneManager::RegisterScene(
        kEncounters, [](Engine::Scene&) { BoardGameTests::BuildScene(); }, "Assets/Scenes/debug_encounters.scene");
    Engine::SceneManager::RegisterScene(
        kTarotDeck, [](Engine::Scene&) { CardDeckTester::BuildScene(); }, "Assets/Scenes/debug_tarotdeck.scene");
}

} // namespace Talvorin
