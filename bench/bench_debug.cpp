// The debug tools' costs: the menu's first opening with 300 entries, a frame refreshing 100
// label rows, the panel's frame with 300 changing fields, 1,000 console lines arriving in one
// frame, and the wheel statistics run.

#include "core/app/ApplicationManager.h"
#include "core/debug/DebugManager.h"
#include "debug/DebugMenu.h"
#include "debug/DebugPanel.h"
#include "debug/DebugPanelViewport.h"
#include "debug/DebugUtils.h"
#include "tests/harness/HeadlessApp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/TextLabel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Talvorin;

DebugMenu& HiddenMenu() {
    auto* object = Engine::GameObject::Create("DebugMenu");
    object->SetActive(false);
    DebugMenu::Build(*object);
    return *object->GetComponent<DebugMenu>();
}

void Open(DebugMenu& menu) {
    menu.gameObject().SetActive(true);
    menu.Initialize();
}

// Three hundred entries of every kind; the timed part is the opening that builds their rows.
void BM_DebugMenuFirstOpening300Entries(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<Testing::HeadlessApp>();
        auto registry = std::make_shared<DebugManager>();
        ApplicationManager::SetDebugMan(registry);
        for (int i = 0; i < 300; ++i) {
            const std::string label = "Entry " + std::to_string(i);
            switch (i % 4) {
            case 0: registry->CreateDebugItem<int>(label, i, [](int) {}); break;
            case 1: registry->CreateDebugItem<float>(label, 0.5f, [](float) {}); break;
            case 2: registry->CreateDebugButtonItem(label, "Run", [] {}); break;
            default:
                registry->CreateDebugLabelItem(
                    label, [](Engine::TextLabel&) {}, 1);
                break;
            }
        }
        DebugMenu& menu = HiddenMenu();
        state.ResumeTiming();
        Open(menu);
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DebugMenuFirstOpening300Entries)->Unit(benchmark::kMillisecond);

// One frame of the open menu with 100 label rows refreshed every frame.
void BM_DebugMenuFrame100LabelRows(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto registry = std::make_shared<DebugManager>();
    ApplicationManager::SetDebugMan(registry);
    int tick = 0;
    for (int i = 0; i < 100; ++i)
        registry->CreateDebugLabelItem(
            "Label " + std::to_string(i), [&tick](Engine::TextLabel& text) { text.SetText(std::to_string(tick)); }, 0);
    DebugMenu& menu = HiddenMenu();
    Open(menu);
    app.StepFrames(2);
    for (auto _ : state) {
        ++tick;
        app.StepFrames(1);
    }
}
BENCHMARK(BM_DebugMenuFrame100LabelRows)->Unit(benchmark::kMicrosecond);

// The panel in Full: 300 fields in 12 categories, every value changing each frame.
void BM_DebugPanelFrame300Fields(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto& panel = Kestro::DebugPanel::Create(Kestro::PanelState::Full);
    panel.showFPS = false;
    int frame = 0;
    auto fill = [&frame] {
        for (int i = 0; i < 300; ++i)
            Kestro::DebugPanel::Log("field" + std::to_string(i), "Category" + std::to_string(i % 12),
                                    std::to_string(frame + i));
    };
    fill();
    app.StepFrames(3);
    for (auto _ : state) {
        ++frame;
        fill();
        app.StepFrames(1);
    }
}
BENCHMARK(BM_DebugPanelFrame300Fields)->Unit(benchmark::kMicrosecond);

// 1,000 console lines arriving between two frames of the Console state.
void BM_DebugPanelConsole1000Lines(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto& panel = Kestro::DebugPanel::Create(Kestro::PanelState::Console);
    panel.showFPS = false;
    app.StepFrames(1);
    int batch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 1000; ++i)
            Kestro::DebugPanel::LogConsole("batch " + std::to_string(batch) + " line " + std::to_string(i));
        ++batch;
        state.ResumeTiming();
        app.StepFrames(1);
    }
}
BENCHMARK(BM_DebugPanelConsole1000Lines)->Unit(benchmark::kMillisecond);

// Sample wheels: eight prizes each, coins and four of sixteen trinkets, weighted at random.
class SampleWheels final : public IDailyFortuneDebug {
public:
    std::vector<Prize> DrawWheelCopy() override {
        std::vector<Prize> prizes = {{"coins50", true, false, 50}, {"coins100", true, false, 100}};
        for (int i = 0; i < 6; ++i)
            prizes.push_back({"trinket" + std::to_string(Engine::Random::Range(0, 16)), false, true, 1});
        return prizes;
    }
    int GetRewardIndex(bool, const std::vector<Prize>& prizes) override {
        return Engine::Random::Range(0, static_cast<int>(prizes.size()));
    }
    std::vector<Prize> RandomWheelPrizes(int) override { return DrawWheelCopy(); }
    void GiveReward(const Prize&) override {}
};

void BM_SpinStatsSampleWheels(benchmark::State& state) {
    Testing::HeadlessApp app;
    SampleWheels wheels;
    for (auto _ : state)
        benchmark::DoNotOptimize(DebugUtils::SpinStats(wheels));
}
BENCHMARK(BM_SpinStatsSampleWheels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
