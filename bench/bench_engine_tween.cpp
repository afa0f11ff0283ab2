// Cost of one frame of the tween manager at the start-up capacity: 200 tweens and 50
// sequences running, and allocations per steady-state frame (should be 0).

#include "bench/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

// 100 tweens of their own (moves, scales, fades, values, delayed calls) and 50 looping
// sequences of two tweens and a callback each: 200 tweens, 50 sequences.
void Build(std::vector<float>& values) {
    ResetRegistry::ResetAll();
    Tweens::SetTweensCapacity(200, 50);
    values.assign(300, 0.0f);
    for (int i = 0; i < 25; ++i) {
        auto* o = GameObject::Create("Tweened");
        DOLocalMove(o->transform(), {100.0f, 50.0f, 0.0f}, 1.0f + 0.01f * i).SetLoops(-1, LoopType::Yoyo);
        DOScale(o->transform(), 1.5f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
        DOFade(o->AddComponent<CanvasGroup>(), 0.0f, 0.5f).SetLoops(-1, LoopType::Restart).SetId("fade");
    }
    for (int i = 0; i < 25; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f).SetLoops(-1).SetEase(Ease::InOutSine);
    }
    for (int i = 0; i < 50; ++i) {
        float* a = &values[100 + static_cast<std::size_t>(i)];
        float* b = &values[200 + static_cast<std::size_t>(i)];
        Sequence s = Tweens::Sequence();
        s.Append(Tweens::To([a] { return *a; }, [a](float x) { *a = x; }, 1.0f, 0.3f))
            .Join(Tweens::To([b] { return *b; }, [b](float x) { *b = x; }, 2.0f, 0.5f).SetEase(Ease::OutBounce))
            .AppendCallback([a] { *a = 0.0f; })
            .AppendInterval(0.2f)
            .SetLoops(-1, LoopType::Restart)
            .SetId(i);
    }
}

void BM_TweenFrame200Tweens50Sequences(benchmark::State& state) {
    std::vector<float> values;
    Build(values);
    for (int i = 0; i < 120; ++i) // every tween started and every loop gone round
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    long before = BenchSupport::Allocations();
    long frames = 0;
    for (auto _ : state) {
        Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(BenchSupport::Allocations() - before) / static_cast<double>(frames > 0 ? frames : 1);
    state.counters["playing"] = Tweens::TotalPlayingTweens();
    benchmark::DoNotOptimize(values.data());
    ResetRegistry::ResetAll();
}
BENCHMARK(BM_TweenFrame200Tweens50Sequences)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
