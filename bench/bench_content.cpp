// How long a full content build takes (run by the build whenever content/ changes).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "tools/content/ContentPipeline.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() {
    const char* root = std::getenv("MIRELO_SOURCE_DIR");
    // Without the variable, the root is two levels above this source file:
    // <root>/bench/bench_content.cpp gives <root>/content.
    return (root ? fs::path(root) : fs::path(__FILE__).parent_path().parent_path()) / "content";
}

void BM_BuildSampleContent(benchmark::State& state) {
    // The name is fixed, so two runs at once would share this directory.
    const fs::path out = fs::temp_directory_path() / "mirelo-bench-content";
    for (auto _ : state) {
        const Content::BuildOutcome outcome = Content::ContentPipeline::Build(SourceRoot(), out);
        if (!outcome.ok)
            state.SkipWithError(outcome.error.c_str());
    }
    // Removed only after the loop, so each later pass builds over whatever the one before left
    // there.
    fs::remove_all(out);
}
BENCHMARK(BM_BuildSampleContent)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
