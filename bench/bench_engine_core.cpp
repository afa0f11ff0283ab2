// Frame-loop and task-queue costs of the engine core.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThread.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Task.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The empty Update leaves only the frame loop's own cost of visiting a component, which is what
// BM_Frame10kComponents10kRoutines measures.
class Empty : public Engine::Cloneable<Empty> {
public:
    void Update() override {}
};

class Host : public Engine::Cloneable<Host> {};

// The wait of 1e6 seconds is about eleven and a half days, so no routine comes due while the
// benchmark runs and each frame pays only for keeping it waiting.
Engine::Routine WaitLong() {
    while (true) {
        co_await Engine::WaitForSeconds{1e6f};
    }
}

// One frame with 10,000 updating components and 10,000 routines waiting on time.
void BM_Frame10kComponents10kRoutines(benchmark::State& state) {
    Engine::ResetRegistry::ResetAll();
    Engine::Application::SetHeadless(true);
    Host& host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    for (int i = 0; i < 10'000; ++i) {
        Engine::GameObject::Create("Object")->AddComponent<Empty>();
        host.StartRoutine(WaitLong());
    }
    Engine::Application::Step(); // Start runs once
    for (auto _ : state) {
        Engine::Application::Step();
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_Frame10kComponents10kRoutines)->Unit(benchmark::kMillisecond);

// Because await_ready returns false, each co_await suspends, even with an empty queue.
// await_suspend then posts the handle, so the coroutine goes on only when MainThread runs its
// pending work.
struct RequeueAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { Engine::MainThread::Post(h); }
    void await_resume() const noexcept {}
};

// Each pass is one trip through the queue. Nothing in BM_OneMillionContinuations starts the tasks
// explicitly, so its drain loop relies on Hop having posted itself by the time the call returns.
Engine::Task<void> Hop(int times) {
    for (int i = 0; i < times; ++i) {
        co_await RequeueAwaiter{};
    }
}

// 1,000,000 continuations scheduled on the main-thread queue and run: 1,000 tasks that
// each suspend and are resumed 1,000 times.
void BM_OneMillionContinuations(benchmark::State& state) {
    Engine::ResetRegistry::ResetAll();
    for (auto _ : state) {
        std::vector<Engine::Task<void>> tasks;
        tasks.reserve(1000);
        for (int i = 0; i < 1000; ++i) {
            tasks.push_back(Hop(1000));
        }
        // A resumed Hop posts itself again until its count is used up, so the queue is drained
        // until it stays empty.
        while (Engine::MainThread::PendingCount() > 0) {
            Engine::MainThread::RunPending();
        }
        benchmark::DoNotOptimize(tasks.back().IsCompleted());
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_OneMillionContinuations)->Unit(benchmark::kMillisecond);

Engine::Task<int> AwaitOne(Engine::Task<int> source) { co_return co_await source; }

// 100,000 awaiting tasks completed through completion sources: the whole path of a
// backend answer (task frame, state, completion, posted continuation).
void BM_CompletionSourceRoundTrip100k(benchmark::State& state) {
    Engine::ResetRegistry::ResetAll();
    for (auto _ : state) {
        std::vector<Engine::TaskCompletionSource<int>> sources(100'000);
        std::vector<Engine::Task<int>> waiting;
        waiting.reserve(sources.size());
        for (auto& s : sources) {
            waiting.push_back(AwaitOne(s.GetTask()));
        }
        // Results are set only after all the awaiting tasks exist, so each has to wait for its
        // source and never finds a result ready.
        for (auto& s : sources) {
            s.TrySetResult(1);
        }
        // GetResult follows at once, so this single call must carry the posted continuations to
        // their end.
        Engine::MainThread::RunPending();
        benchmark::DoNotOptimize(waiting.back().GetResult());
    }
    Engine::ResetRegistry::ResetAll();
}
BENCHMARK(BM_CompletionSourceRoundTrip100k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
