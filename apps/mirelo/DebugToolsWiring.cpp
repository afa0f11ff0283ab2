/*
 * Sets up the debug tools in three stages, each of which does nothing outside a debug run. Begin
 * creates the panel, Install creates the registry and fills the service slots, and Start builds
 * the menu object and arms the driver. The registry goes to ApplicationManager first and is then
 * filled with entries. Start hangs the menu under the application manager, so it has an effect
 * only once that instance exists.
 */
#include "DebugToolsWiring.h"

#include "DebugMenuDriver.h"

#include "core/app/ApplicationManager.h"
#include "core/debug/DebugManager.h"
#include "core/debug/DebugServices.h"
#include "debug/DailiesDebugSources.h"
#include "debug/DebugEntries.h"
#include "debug/DebugMenu.h"
#include "debug/DebugPanel.h"
#include "debug/DebugScenes.h"
#include "debug/PlayThroughBot.h"
#include "liveops/streaming/LiveStreamStatusDebug.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

#include <memory>

namespace Talvorin {

namespace {

Kestro::PanelState PanelStateNamed(const std::string& name) {
    if (name == "full")
        return Kestro::PanelState::Full;
    if (name == "partial")
        return Kestro::PanelState::Partial;
    if (name == "console")
        return Kestro::PanelState::Console;
    // An unknown or empty name ends here too: "ful" gives a closed panel and no error.
    return Kestro::PanelState::Closed;
}

// The debug menu's bot plays on from the scene it is started in, with the default picks.
class StoryPlayThroughBot final : public IPlayThroughBot {
public:
    // Reports only whether a bot came back; the pointer itself is not kept.
    bool Start() override { return PlayThroughBot::StartInCurrentScene(PlayThroughBotOptions{}) != nullptr; }
};

} // namespace

void DebugToolsWiring::Begin(const LaunchOptions& options) {
    if (Engine::Application::IsDebug())
        Kestro::DebugPanel::Create(PanelStateNamed(options.debugPanel));
}

void DebugToolsWiring::Install(Managers managers) {
    if (!Engine::Application::IsDebug())
        return;
    auto registry = std::make_shared<DebugManager>();
    ApplicationManager::SetDebugMan(registry);
    DebugScenes::RegisterAll();
    DebugServices::DailyFortune().Set(std::make_shared<DailyFortuneDebug>());
    DebugServices::TarotDeck().Set(std::make_shared<TarotDeckDebug>());
    DebugServices::PlayThroughBot().Set(std::make_shared<StoryPlayThroughBot>());
    DebugServices::LiveStream().Set(std::make_shared<LiveStreamStatusDebug>());
    // The two functions are passed on uncalled, so neither save manager has to exist yet.
    DebugEntries::RegisterAll(*registry, {std::move(managers.wallet), std::move(managers.story)});
}

void DebugToolsWiring::Start(const LaunchOptions& options) {
    auto* app = ApplicationManager::Instance();
    // Without an application manager the driver is not armed either, so the requested menu actions
    // do not run.
    if (!Engine::Application::IsDebug() || !app)
        return;
    auto* menu = Engine::GameObject::Create("DebugMenu", &app->gameObject());
    // Made inactive before Build fills it, so the menu starts out hidden.
    menu->SetActive(false);
    DebugMenu::Build(*menu);
    app->debugMenuUI = menu;
    DebugMenuDriver::Arm(options.debugMenu, options.debugActions);
}

} // namespace Talvorin
