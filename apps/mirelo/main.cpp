// The game's entry point: argument parsing and wiring only.

#include "EmbeddedBackend.h"
#include "GameWiring.h"

#include "core/Init.h"
#include "sdk/playfab/PlayFabSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/render/Display.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

struct Options {
    bool headless = false;
    int frames = -1; // until quit
    std::string dataDir;
    std::string screenshot;
    std::string backendUrl; // empty: the embedded backend
};

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Returns false (after printing why) on arguments it cannot use.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "mirelo: %.*s needs a value\n", static_cast<int>(name.size()), name.data());
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const char* v = value(arg);
            if (!v || !ParseInt(v, options.frames)) {
                std::fprintf(stderr, "mirelo: --frames takes a whole number of frames\n");
                return false;
            }
        } else if (arg == "--data") {
            const char* v = value(arg);
            if (!v || !*v) {
                return false;
            }
            options.dataDir = v;
        } else if (arg == "--screenshot") {
            const char* v = value(arg);
            if (!v || !*v) {
                return false;
            }
            options.screenshot = v;
        } else if (arg == "--backend") {
            const char* v = value(arg);
            if (!v || !*v) {
                return false;
            }
            options.backendUrl = v;
        } else {
            std::fprintf(stderr, "mirelo: unknown argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: mirelo [--headless] [--frames N] [--data DIR] [--screenshot FILE] [--backend URL]\n");
        return 2;
    }
    if (!options.dataDir.empty()) {
        Engine::Files::SetPersistentDataPath(options.dataDir);
    }
    Engine::Application::SetHeadless(options.headless || !options.screenshot.empty());
    Engine::Application::SetTargetFrameRate(60);
    if (!Engine::Display::Start(Engine::Display::OptionsFor(options.headless, options.screenshot, options.frames))) {
        return 1;
    }

    Talvorin::EmbeddedBackend backend;
    if (options.backendUrl.empty()) {
        std::string error;
        // Without it the game still runs: its calls fail as connection errors the player can retry.
        if (!backend.Start(Engine::Files::PersistentDataPath(), Talvorin::EmbeddedBackend::FindContentDir(), error))
            std::fprintf(stderr, "mirelo: the embedded backend did not start: %s\n", error.c_str());
    } else {
        PlayFab::PlayFabSettings::SetBaseUrl(options.backendUrl);
    }
    Talvorin::GameWiring::Install();
    if (!Talvorin::Init::Initialize()) {
        return 1;
    }
    Engine::SceneManager::LoadScene(Talvorin::Init::kFirstScene);

    // A screenshot run ends itself after the captured frame.
    int code = Engine::Application::Run(options.screenshot.empty() ? options.frames : -1);
    Engine::Application::Quit(code);
    if (options.headless) {
        // What a scripted run reached, for the end-to-end tests and the bot.
        std::printf("mirelo: scene %s\n", Engine::SceneManager::ActiveSceneName().c_str());
    }
    return code;
}
