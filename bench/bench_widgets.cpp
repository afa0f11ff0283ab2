// The shared widgets' frame costs: the particle attractor's steering pass, an accordion's set-up
// and animation frames, and a tutorial step's copy of a screen element.

#include "bench/AllocationCounter.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/ParticleSystem.h"
#include "ui/Accordion.h"
#include "ui/AccordionBuilder.h"
#include "ui/AccordionItemHeader.h"
#include "ui/NavButton.h"
#include "ui/ParticleCanvas.h"
#include "ui/SuperToggle.h"
#include "ui/SuperToggleGroup.h"
#include "ui/TooltipBubble.h"
#include "ui/TooltipManager.h"
#include "ui/UIPointAttractor.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Talvorin;

// Makes a root object with a rect and a canvas, for the benchmarks here to build under. Nothing
// frees it by hand: each benchmark that uses it ends its run with ResetRegistry::ResetAll.
Engine::GameObject& Canvas(const char* name) {
    auto* root = Engine::GameObject::Create(name);
    UITemplateKit::Rect(*root);
    root->AddComponent<Engine::Canvas>();
    return *root;
}

// 10,000 live particles spread around the target, colour and size over distance.
void BM_AttractorPass10000Particles(benchmark::State& state) {
    ParticleCanvas& layer = ParticleCanvas::EnsureCreated();
    auto& from = Engine::GameObject::Create("From")->transform();
    auto& to = Engine::GameObject::Create("To")->transform();
    from.SetPosition({540, 200, 0});
    to.SetPosition({540, 1700, 0});
    UIPointAttractor& attractor = *layer.canvasPA;
    attractor.Setup(from, nullptr, 1, to, nullptr, 1, 10000, 0, {}, {}, false);
    // Emission is turned off because the particles are placed by hand below, so the load is the
    // same 10,000 from the first pass.
    attractor.SetEmitRateOverTime(0);
    attractor.isMovingSource = false;
    attractor.isMovingTarget = false;
    // The benchmark argument switches both curves together: 1 runs with colour and size over
    // distance, 0 without, so the gap between the two results is what the curves cost.
    attractor.useColorOverDistance = state.range(0) != 0;
    attractor.colorOverDistance.SetKeys({{{1, 1, 1, 1}, 0}, {{1, 0.8f, 0.3f, 1}, 1}}, {{1, 0}, {0.5f, 1}});
    attractor.useSizeOverDistance = state.range(0) != 0;
    attractor.sizeOverDistance = Engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
    attractor.SetKillDistance(0);
    std::vector<Engine::Particle> particles(10000);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        // A grid 100 wide: the column is i % 100 and the row is the integer quotient i / 100.
        // Particle 1234 lands at x 340, y 180, and the last one at x 990, y 1485.
        particles[i].position = {static_cast<float>(i % 100) * 10.0f, static_cast<float>(i / 100) * 15.0f, 0};
        particles[i].remainingLifetime = 5;
    }
    layer.canvasPS->SetParticles(particles.data(), static_cast<int>(particles.size()));
    // One pass runs before the counter is read, so allocations made only on the first pass stay
    // out of the average.
    attractor.Steer(1.0f / 60);
    long before = BenchSupport::Allocations();
    long passes = 0;
    for (auto _ : state) {
        attractor.Steer(1.0f / 60);
        ++passes;
    }
    state.counters["allocs_per_pass"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(passes);
    state.counters["particles"] = layer.canvasPS->particleCount();
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_AttractorPass10000Particles)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Builds the list but leaves Setup to the caller, since one benchmark times that call and the
// other needs it done beforehand. Only entry 0 is marked open.
Accordion& HundredEntries() {
    auto& root = Canvas("Screen");
    Accordion& accordion = AccordionBuilder::MakeList(root, {900, 1400});
    for (int i = 0; i < 100; ++i) {
        AccordionEntry entry = AccordionBuilder::MakeEntry(accordion, "Entry" + std::to_string(i), 120, 300);
        entry.isOpen = i == 0;
        accordion.AddEntry(std::move(entry));
    }
    // The opening benchmark switches entry 50 off without switching another on, so the group has
    // to accept having none on.
    accordion.toggleGroup->SetAllowSwitchOff(true);
    return accordion;
}

void BM_Accordion100SetupAndFirstLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Accordion& accordion = HundredEntries();
        // Laying out the bare list while the clock is stopped keeps that cost out of the timed
        // Setup and the layout after it.
        Engine::Canvas::ForceUpdateCanvases();
        state.ResumeTiming();
        accordion.Setup({});
        Engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        Engine::ResetRegistry::ResetAll();
        // The timer must be running again when the iteration ends, because the next one starts by
        // pausing it.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Accordion100SetupAndFirstLayout)->Unit(benchmark::kMillisecond);

// Entry 50 opening and closing in turn; each iteration is one frame: tweens, then layout.
void BM_Accordion100OpeningFrame(benchmark::State& state) {
    Accordion& accordion = HundredEntries();
    accordion.Setup({});
    accordion.isSetup = true;
    Engine::Canvas::ForceUpdateCanvases();
    SuperToggle& toggle = *accordion.items[50].header->GetToggle();
    int frame = 0;
    for (auto _ : state) {
        // Flips the toggle on frames 0, 20, 40 and so on. Entry 50 starts closed, so frame 0 opens
        // it and frame 20 closes it, giving each movement 20 steps of 1/60 s, a third of a second.
        if (frame++ % 20 == 0) {
            toggle.SetIsOn(!toggle.isOn());
        }
        // Tweens go first so that the layout works on the sizes of this frame.
        Engine::Tweens::Update(1.0f / 60, 1.0f / 60);
        Engine::Canvas::ForceUpdateCanvases();
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_Accordion100OpeningFrame)->Unit(benchmark::kMicrosecond);

// A tree of `count` nodes under `root`: rows of ten, each node with an image.
void Tree(Engine::GameObject& root, int count) {
    // Fills the tree level by level, with `made` running across all levels so that it stops at
    // exactly `count`. For 298 the levels hold 10, 100 and 188 nodes; a count of 0 adds none.
    std::vector<Engine::GameObject*> parents{&root};
    for (int made = 0; made < count;) {
        std::vector<Engine::GameObject*> next;
        for (auto* parent : parents) {
            for (int c = 0; c < 10 && made < count; ++c, ++made) {
                auto* node = UITemplateKit::Node("N" + std::to_string(made), parent, {40, 40});
                node->AddComponent<Engine::Image>();
                next.push_back(node);
            }
        }
        parents = std::move(next);
    }
}

void BM_TooltipStepCopy300Nodes(benchmark::State& state) {
    auto& screen = Canvas("Screen");
    auto* element = UITemplateKit::Node("Element", &screen, {600, 400}, {0, 200});
    element->AddComponent<NavButton>();
    // With the element itself this makes 299 nodes before the tooltip bubble is added.
    Tree(*element, 298);
    UITemplateKit::AddTooltipBubble(*element, "Tip", "ftue.bench.1", {0, 300});
    auto* layers = Engine::GameObject::Create("Tutorials");
    TooltipManager& manager = TooltipManager::Build(*layers);
    Engine::Canvas::ForceUpdateCanvases();
    // The path repeats the object names given above, so renaming either object means changing it
    // here too.
    FTUE_Tooltip_Data step{"Screen/Element", TooltipAction::ShowTooltip, false, ""};
    for (auto _ : state) {
        UITooltip* shown = manager.ShowMessageStep(step);
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        // Destroys the step's copies off the clock so they don't pile up between iterations. The
        // loop walks its own copy of the child list, because destroying a child changes the
        // original.
        for (auto* copy : std::vector<Engine::GameObject*>(manager.cloneParent->children())) {
            Engine::Object::DestroyImmediate(copy);
        }
        state.ResumeTiming();
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_TooltipStepCopy300Nodes)->Unit(benchmark::kMicrosecond);

void BM_GetComponentsWithName2000Nodes(benchmark::State& state) {
    auto& screen = Canvas("Screen");
    Tree(screen, 2000);
    for (auto _ : state) {
        // Nothing here adds a NavButton to the tree, so the time is that of searching 2,000 nodes,
        // not of collecting matches.
        auto found = TooltipManager::GetComponentsWithName(screen.transform(), "NavButton");
        benchmark::DoNotOptimize(found);
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_GetComponentsWithName2000Nodes)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
