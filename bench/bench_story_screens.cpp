// The story layer's costs: the Story tab's set-up and first layout, the catalogue lookups a
// chapter start and every choice make, and a chapter's start from the green press to its first
// line in the wired game.

#include "AccountWiring.h"
#include "GameWiring.h"
#include "LaunchOptions.h"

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
#include "story/StoryFlow.h"
#include "story/StoryHomeTemplate.h"
#include "story/StoryManagers.h"
#include "story/StorySelectView.h"
#include "story/StoryView.h"
#include "story/TalesView.h"

#include "core/app/Init.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "narrative/SayDialog.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/sdk/PlayFabTestServer.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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
        // The book screen lies in the character view.
        if (Book)
            group->storySelectView->gameObject().SetActive(true);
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

// The game as main() wires it, on a fresh folder whose bundle cache holds the route bundles (as a
// download leaves them), logged in as a guest, at the main menu. The dialog of Kesh's second
// chapter (the first asks the player's name) is opened with a key in the wallet; the timed part is the green press to
// the first line written: the loading scene, the chapter's scene read and built, its flowchart started.
void BM_GreenPressToFirstLine(benchmark::State& state) {
    namespace fs = std::filesystem;
    Testing::HeadlessApp app;
    Testing::PlayFabTestServer backend;
    const fs::path built = fs::path(MIRELO_BUILD_DIR) / "content-out" / "bundles";
    for (const auto& file : fs::directory_iterator(built)) {
        const std::string name = file.path().filename().string();
        const fs::path target = fs::path(Engine::Files::PersistentDataPath()) / "bundles" / name;
        fs::create_directories(target);
        fs::copy_file(file.path(), target / name.substr(name.rfind('_') + 1), fs::copy_options::overwrite_existing);
    }
    Engine::Files::SetStreamingAssetsPath(std::string(MIRELO_BUILD_DIR) + "/apps/mirelo/StreamingAssets");
    LaunchOptions options;
    options.answers = std::vector<std::string>{"guest"};
    options.sharedIdsDir = Engine::Files::PersistentDataPath() + "/shared-ids";
    AccountWiring::Configure(options);
    GameWiring::Install();
    const auto atMenu = [&app] {
        return Testing::RunUntilAnswered(
            app, [] { return Engine::SceneManager::ActiveSceneName() == "mainmenu"; }, 2000);
    };
    if (!Init::Initialize()) {
        state.SkipWithError("the game did not initialize");
        return;
    }
    Engine::SceneManager::LoadScene(Init::kFirstScene);
    if (!atMenu()) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        SaveFileManager* story = StoryManagers::Story();
        AppSaveFileManager* wallet = UIHost::Get()->AppSaveFileMan();
        if (!story || !wallet) {
            state.SkipWithError("no save managers");
            break;
        }
        story->SetCurrSaveSlot(1);
        story->GetSaveData(1)->ClearCurrentProgress();
        story->GetSaveData(1)->SetHighestProgress(0, 0);
        wallet->AddKeys(1, false);
        StoryFlow::Get().ShowChapterDialog(0, 1, {}, false, AppView::BookView);
        ModalDialog* dialog = nullptr;
        app.RunUntil(
            [&dialog] {
                for (auto* open : Engine::GameObject::FindObjectsOfType<ModalDialog>(false)) {
                    if (open->greenButton0 && open->greenButton0->gameObject().activeInHierarchy())
                        dialog = open;
                }
                return dialog != nullptr;
            },
            600);
        if (!dialog) {
            state.SkipWithError("no chapter dialog");
            break;
        }
        state.ResumeTiming();
        dialog->greenButton0->Press();
        int frames = 0;
        const bool written = app.RunUntil(
            [&frames] {
                ++frames;
                auto* say = Tessel::SayDialog::ActiveSayDialog();
                return say && (say->writer.IsWriting() || say->writer.IsWaitingForInput());
            },
            2000);
        state.PauseTiming();
        state.counters["frames"] = frames;
        if (!written) {
            state.SkipWithError("the chapter wrote no line");
            break;
        }
        Engine::SceneManager::LoadScene("mainmenu");
        if (!atMenu()) {
            state.SkipWithError("the main menu did not come back");
            break;
        }
        state.ResumeTiming();
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_GreenPressToFirstLine)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
