// The story layer's costs: the Story tab's set-up and first layout, and the catalogue lookups
// a chapter start and every choice make.

#include "core/app/AppTuningData.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "engine/ui/Canvas.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "story/BookView.h"
#include "story/StoryCatalogue.h"
#include "story/StoryHomeTemplate.h"
#include "story/StoryManagers.h"
#include "story/StoryView.h"
#include "story/TalesView.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace Talvorin;

// The shipped catalogue, read from the content sources.
void LoadShippedCatalogue() {
    auto text = Engine::Files::ReadAllText(std::string(MIRELO_SOURCE_DIR) +
                                           "/content/bundles/misc/Assets/appdata/Character Route Data/"
                                           "master_route_data.asset");
    if (auto data = text.ok() ? MasterRouteData::FromJson(text.value()) : std::nullopt)
        StoryCatalogue::Set(std::move(*data));
}

struct Managers {
    AppTuningData tuning;
    SaveFileManager story;
    std::unique_ptr<AppSaveFileManager> app;
    Managers() {
        story.InitializeEmptySaveFile();
        app = std::make_unique<AppSaveFileManager>(tuning);
        StoryManagers::Set([this] { return &story; }, [this] { return app.get(); });
    }
};

void BM_StoryTabSetupAndFirstLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* loc = Engine::GameObject::Create("@Localization");
        auto& manager = loc->AddComponent<LocalizationManager>();
        manager.localizationSettings.sheets.push_back(
            {"Common", R"({"app.prologuerouteinfo.desc": {"en-us": "Finish the prologue"}})", DataBase::Common});
        manager.Setup();
        Managers managers;
        LoadShippedCatalogue();
        auto* root = Engine::GameObject::Create("Screen");
        UITemplateKit::Rect(*root);
        root->AddComponent<Engine::Canvas>();
        state.ResumeTiming();
        auto* group = static_cast<StoryView*>(StoryHomeTemplate::Build(*root));
        group->gameObject().SetActive(true);
        group->Initialize();
        Engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        Engine::ResetRegistry::ResetAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoryTabSetupAndFirstLayout)->Unit(benchmark::kMillisecond);

// One of the Story tab's screens set up and laid out over the shipped catalogue: Kesh's book
// screen halfway through the route, or the tales list.
template <bool Book>
void BM_StoryScreenSetupAndLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto* loc = Engine::GameObject::Create("@Localization");
        loc->AddComponent<LocalizationManager>().Setup();
        Managers managers;
        LoadShippedCatalogue();
        managers.story.SetCurrSaveSlot(1);
        if (SaveFileData* kesh = managers.story.GetSaveData(1)) {
            kesh->SetHighestProgress(6, 0);
            kesh->SetCurrentProgress(6, 1);
        }
        auto* root = Engine::GameObject::Create("Screen");
        UITemplateKit::Rect(*root);
        root->AddComponent<Engine::Canvas>();
        auto* group = static_cast<StoryView*>(StoryHomeTemplate::Build(*root));
        group->gameObject().SetActive(true);
        UIMenuView* view = Book ? static_cast<UIMenuView*>(group->storyBookView.Get())
                                : static_cast<UIMenuView*>(group->storyTalesView.Get());
        state.ResumeTiming();
        view->gameObject().SetActive(true);
        view->Initialize();
        Engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        Engine::ResetRegistry::ResetAll();
        state.ResumeTiming();
    }
}
BENCHMARK_TEMPLATE(BM_StoryScreenSetupAndLayout, true)->Name("BM_KeshBookScreen")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_StoryScreenSetupAndLayout, false)->Name("BM_TalesList")->Unit(benchmark::kMillisecond);

// The lookup of every choice pick and chapter end: the last finale chapter of Kesh's route.
void BM_RouteInfoFromSceneName(benchmark::State& state) {
    LoadShippedCatalogue();
    const MasterRouteData& routes = StoryCatalogue::Routes();
    for (auto _ : state)
        benchmark::DoNotOptimize(routes.GetRouteInfoFromSceneName("Kesh_B21R_C01"));
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_RouteInfoFromSceneName)->Unit(benchmark::kMicrosecond);

// Reading the shipped catalogue, as at start-up and after a "misc" install.
void BM_ReadShippedCatalogue(benchmark::State& state) {
    auto text = Engine::Files::ReadAllText(std::string(MIRELO_SOURCE_DIR) +
                                           "/content/bundles/misc/Assets/appdata/Character Route Data/"
                                           "master_route_data.asset");
    for (auto _ : state)
        benchmark::DoNotOptimize(MasterRouteData::FromJson(text.value()));
}
BENCHMARK(BM_ReadShippedCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
