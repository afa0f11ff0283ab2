// The game's entry point: argument parsing and wiring only.

#include "AccountWiring.h"
#include "AnalyticsDebugFile.h"
#include "BoardGameSim.h"
#include "BoardGameWiring.h"
#include "CommandLine.h"
#include "DebugToolsWiring.h"
#include "EmbeddedBackend.h"
#include "GameClock.h"
#include "GameWiring.h"
#include "HeadlessBackendWait.h"
#include "InputScript.h"
#include "LocalRecords.h"
#include "RunReport.h"
#include "SceneLauncher.h"
#include "ScriptedPlayer.h"
#include "SdkSwitch.h"
#include "StoryDebugDriver.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/Init.h"
#include "dailies/DailiesRandom.h"
#if MIRELO_DEBUG_TOOLS
#include "debug/PlayThroughBot.h"
#endif
#include "sdk/playfab/PlayFabSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/render/Display.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

int UsageError(const std::string& error) {
    std::fprintf(stderr, "mirelo: %s\n%s\n", error.c_str(), Talvorin::CommandLine::Usage().c_str());
    return Talvorin::CommandLine::kExitUsage;
}

// A window that cannot open says why, instead of the run going on without one.
bool StartDisplay(const Talvorin::LaunchOptions& options) {
    const auto displayOptions = Engine::Display::OptionsFor(options.headless, options.screenshot, options.frames);
    // The reason goes out once, in the program's own line, not also through the console.
    Engine::Debug::SetConsoleEnabled(false);
    std::string reason;
    // Only the first error is kept, since later ones may just follow from it. The sink writes to a
    // local string, so it is removed as soon as the start attempt is over.
    const int sink = Engine::Debug::AddSink([&reason](const Engine::LogEntry& entry) {
        if (entry.type == Engine::LogType::Error && reason.empty())
            reason = entry.message;
    });
    const bool started = Engine::Display::Start(displayOptions);
    Engine::Debug::RemoveSink(sink);
    Engine::Debug::SetConsoleEnabled(true);
    if (!started) {
        std::fprintf(stderr, "mirelo: the display did not start: %s\n", reason.c_str());
        return false;
    }
    // Start can succeed with a backend in another mode than the window asked for. That counts as a
    // failure here, and the display that did start is stopped again before returning.
    if (displayOptions.mode == Engine::DisplayMode::Window && Engine::Display::backend() &&
        Engine::Display::backend()->Mode() != Engine::DisplayMode::Window) {
        std::fprintf(stderr, "mirelo: the window could not open: %s (--headless runs without one)\n", reason.c_str());
        Engine::Display::Stop();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Talvorin::LaunchOptions options;
    std::string error;
    if (!Talvorin::CommandLine::Parse(argc, argv, options, error))
        return UsageError(error);
    if (options.help) {
        std::fputs(Talvorin::CommandLine::Help().c_str(), stdout);
        return 0;
    }
    // The simulation runs and returns here, before any display, backend or game wiring is set up.
    if (options.boardGameSim)
        return Talvorin::BoardGameSim::Run(*options.boardGameSim, options.boardGameSeed, std::cout, std::cerr);
    std::vector<Talvorin::InputStep> steps;
    // The script is read before anything starts, so a bad file ends the run as a usage error.
    if (!options.inputFile.empty() && !Talvorin::InputScript::Load(options.inputFile, steps, error))
        return UsageError(error);
    const Talvorin::SceneLauncher::Request sceneRequest{options.scene, options.slot};
    // A debug scene without --debug is refused before anything starts; whether the game has
    // the scene is known once its built-in scenes are registered.
    if (!options.scene.empty() && !options.debug) {
        if (std::string fault = Talvorin::SceneLauncher::Check(sceneRequest, false); !fault.empty())
            return UsageError(fault);
    }

    // This must come before the backend and the analytics file, which both take their location
    // from PersistentDataPath.
    if (!options.dataDir.empty())
        Engine::Files::SetPersistentDataPath(options.dataDir);
    // A screenshot run counts as headless for the application, the clock and the backend wait,
    // even without --headless. The report at the end tests options.headless itself, so a
    // screenshot alone doesn't print it.
    const bool headless = options.headless || !options.screenshot.empty();
    Engine::Application::SetHeadless(headless);
    Engine::Application::SetDebug(options.debug);
    Engine::Application::SetTargetFrameRate(60);
    if (options.clockUtcTicks)
        Talvorin::GameClock::Start(*options.clockUtcTicks, headless);
    // The engine's generator and the dailies' one are seeded separately, so fixing one leaves the
    // other as it was.
    if (options.seed)
        Engine::Random::InitState(*options.seed);
    if (options.dailiesSeed)
        Talvorin::DailiesRandom::Instance().Seed(*options.dailiesSeed);
    if (!StartDisplay(options))
        return 1;

    // Declared in main's own scope, so the backend outlives Application::Run and the quit below.
    // With a backend URL it is never started and the calls go to that address instead.
    Talvorin::EmbeddedBackend backend;
    if (options.backendUrl.empty()) {
        // Without it the game still runs: its calls fail as connection errors the player can retry.
        if (!backend.Start(Engine::Files::PersistentDataPath(), Talvorin::EmbeddedBackend::FindContentDir(), error))
            std::fprintf(stderr, "mirelo: the embedded backend did not start: %s\n", error.c_str());
    } else {
        PlayFab::PlayFabSettings::SetBaseUrl(options.backendUrl);
    }
    if (options.debug) {
        const auto log =
            std::filesystem::path(Engine::Files::PersistentDataPath()) / Talvorin::AnalyticsDebugFile::kFileName;
        Talvorin::AnalyticsSystem::SetDebugSink(std::make_unique<Talvorin::AnalyticsDebugFile>(log.string()));
    }
    // The service options are in place before GameWiring::Install and Init::Initialize run, so
    // anything started there already meets the chosen behaviour.
    Talvorin::SdkSwitch::Install(options.sdk);
    Talvorin::AccountWiring::Configure(options);
    if (headless)
        Talvorin::HeadlessBackendWait::Install();
    Talvorin::LocalRecords::SetDirectory(options.localRecords);
    Talvorin::DebugToolsWiring::Begin(options);
    Talvorin::GameWiring::Install();
    // A failed initialisation ends the run with 1, the same code as a display that didn't start;
    // wrong arguments give kExitUsage instead.
    if (!Talvorin::Init::Initialize())
        return 1;
    Talvorin::DebugToolsWiring::Start(options);
    if (!options.scene.empty()) {
        // The same request is checked a second time, now that the game's scenes are registered.
        // Arm is reached only by a request that passed.
        if (std::string fault = Talvorin::SceneLauncher::Check(sceneRequest, options.debug); !fault.empty())
            return UsageError(fault);
        Talvorin::SceneLauncher::Arm(sceneRequest);
    }
    // Placed after the initialisation and before the first scene loads; the driver's object is
    // kept across scene loads, so it is there from the first scene on.
    Talvorin::StoryDebugDriver::Install(options);
    Talvorin::BoardGameWiring::Launch(options);
#if MIRELO_DEBUG_TOOLS
    if (!options.bot.Start(error))
        return UsageError(error);
#endif
    // Declared outside the if so that the player lives until main returns and covers the whole
    // run. It takes over the steps, which are empty or unspecified afterwards and not read again.
    std::unique_ptr<Talvorin::ScriptedPlayer> player;
    if (!options.inputFile.empty())
        player = std::make_unique<Talvorin::ScriptedPlayer>(std::move(steps));
    Engine::SceneManager::LoadScene(Talvorin::Init::kFirstScene);

    // A screenshot run ends itself after the captured frame.
    int code = Engine::Application::Run(options.screenshot.empty() ? options.frames : -1);
#if MIRELO_DEBUG_TOOLS
    // The bot receives the run's exit code and may replace it, so this has to come before the code
    // is passed to Quit.
    code = Talvorin::PlayThroughBot::ReportAtExit(code);
#endif
    // The report is printed after Quit, and so also after the story driver's work at application
    // quit if Quit is what triggers it.
    Engine::Application::Quit(code);
    if (options.headless)
        Talvorin::RunReport::Print();
    return code;
}
