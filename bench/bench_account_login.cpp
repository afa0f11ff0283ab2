// A returning player's start: the title scene logs out and the login sequence runs again (device
// login, segments, the cloud load, the transfer and mail checks) until the first "mainmenu" frame,
// with the game wired as main() wires it against the in-process backend. Target: 150 ms.

#include <benchmark/benchmark.h>

#include "AccountWiring.h"
#include "GameWiring.h"
#include "LaunchOptions.h"

#include "core/app/Init.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/sdk/PlayFabTestServer.h"

#include "engine/core/SceneManager.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"

#include <string>
#include <vector>

namespace {

bool ReachMainMenu(Testing::HeadlessApp& app) {
    return Testing::RunUntilAnswered(
        app, [] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 2000);
}

void BM_ReturningLoginToMainMenu(benchmark::State& state) {
    Testing::HeadlessApp app;
    Testing::PlayFabTestServer backend;
    Engine::Files::SetStreamingAssetsPath(std::string(MIRELO_BENCH_BINARY_DIR) + "/apps/mirelo/StreamingAssets");
    Talvorin::LaunchOptions options;
    options.answers = std::vector<std::string>{"guest"};
    options.sharedIdsDir = Engine::Files::PersistentDataPath() + "/shared-ids";
    Talvorin::AccountWiring::Configure(options);
    Talvorin::GameWiring::Install();
    if (!Talvorin::Init::Initialize()) {
        state.SkipWithError("the game did not initialize");
        return;
    }
    Engine::SceneManager::LoadScene(Talvorin::Init::kFirstScene);
    if (!ReachMainMenu(app)) {
        state.SkipWithError("the first start did not reach the main menu");
        return;
    }
    // A returning guest who said "do not ask again" to linking.
    Engine::PlayerPrefs::SetInt("SuppressLinkAccountPopup", 1);
    for (auto _ : state) {
        Engine::SceneManager::LoadScene(Talvorin::Init::kFirstScene);
        app.StepFrames(1);
        if (!ReachMainMenu(app)) {
            state.SkipWithError("a returning start did not reach the main menu");
            return;
        }
    }
}
BENCHMARK(BM_ReturningLoginToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
