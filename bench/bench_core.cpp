// Start-up of the application core with the shipped bundles, and asset lookups by path.

#include "core/app/ApplicationManager.h"
#include "core/app/CoreScenes.h"
#include "core/app/Init.h"
#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/AppServices.h"

#include "tests/engine/io/BundleTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/Files.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string StreamingAssets() {
    // The build's copy of the shipped bundles, beside the game: <build>/apps/mirelo.
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    return (exe.parent_path().parent_path() / "apps" / "mirelo" / "StreamingAssets").string();
}

std::string TempData() {
    auto dir = std::filesystem::temp_directory_path() / ("mirelo-bench-core-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

void FreshProcess() {
    Engine::ResetRegistry::ResetAll();
    Engine::Application::SetHeadless(true);
    Engine::Files::SetPersistentDataPath(TempData());
    Engine::Files::SetStreamingAssetsPath(StreamingAssets());
}

// Bootstrap, first scene load and the first frame of "title".
void BM_StartupToFirstTitleFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess();
        state.ResumeTiming();
        Talvorin::Init::Initialize();
        Engine::SceneManager::LoadScene(Talvorin::Init::kFirstScene);
        Engine::Application::Step(); // the load runs at the end of this frame
        Engine::Application::Step(); // the first frame of "title"
        if (Engine::SceneManager::ActiveSceneName() != "title")
            state.SkipWithError("title did not load");
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond);

// Breakdown, part 1: choosing the manifest and opening the shipped bundles.
void BM_StartupBundlesInit(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess();
        Talvorin::CoreScenes::Register();
        state.ResumeTiming();
        auto* host = Engine::GameObject::Create("@AssetBundles");
        Talvorin::AssetBundleMan::Init(&host->AddComponent<Talvorin::AssetBundleBehaviour>());
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_StartupBundlesInit)->Unit(benchmark::kMillisecond);

// Breakdown, part 2: the application manager's template and creation (localization sheets, tuning).
void BM_StartupApplicationManager(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess();
        Talvorin::CoreScenes::Register();
        auto* host = Engine::GameObject::Create("@AssetBundles");
        Talvorin::AssetBundleMan::Init(&host->AddComponent<Talvorin::AssetBundleBehaviour>());
        state.ResumeTiming();
        auto* prefab = Talvorin::AssetBundleMan::LoadPrefabWithComponent<Talvorin::ApplicationManager>(
            Talvorin::ApplicationManager::kTemplatePath);
        Engine::Instantiate(prefab->gameObject());
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_StartupApplicationManager)->Unit(benchmark::kMillisecond);

// Breakdown, part 3: building the title scene and its first frame, with everything else up.
void BM_StartupTitleScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshProcess();
        Talvorin::Init::Initialize();
        state.ResumeTiming();
        Engine::SceneManager::LoadScene(Talvorin::Init::kFirstScene);
        Engine::Application::Step();
        Engine::Application::Step();
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_StartupTitleScene)->Unit(benchmark::kMillisecond);

// One asset looked up by path (any letter case) among 10,000 registered assets.
void BM_LookupAmong10kAssets(benchmark::State& state) {
    FreshProcess();
    IoTest::BundleSpec spec;
    spec.name = "many";
    for (int i = 0; i < 10'000; ++i)
        spec.files["Assets/Many/Folder" + std::to_string(i % 100) + "/Asset" + std::to_string(i) + ".json"] = "{}";
    std::string path = TempData() + "/many.zip";
    IoTest::WriteBundle(path, spec);
    Talvorin::AssetBundleMan::RegisterBundle(Engine::AssetBundle::LoadFromFile(path).value());
    const std::string wanted = "ASSETS/many/Folder42/Asset4242.JSON";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Talvorin::AssetBundleMan::IsAssetLoaded(wanted));
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_LookupAmong10kAssets);

} // namespace

BENCHMARK_MAIN();
