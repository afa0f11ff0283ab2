// What one shown picture of a video costs (decode and RGBA conversion): at 30 pictures a second
// a 720p picture must stay well under a 60 Hz frame's 16.7 ms.

#include "engine/video/VideoDecoder.h"
#include "tools/video/SampleVideo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Returns the path of a silent two-second clip, or an empty string if writing failed;
// SampleVideo::Write gives an empty result on success. The caller deletes the file.
std::string Clip(int width, int height) {
    // The process id keeps parallel runs apart and the width keeps the sizes apart. The height is
    // not in the name, so two sizes of equal width would share one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("mirelo-bench-" + std::to_string(::getpid()) + "-" + std::to_string(width) + ".mp4");
    Media::SampleVideoSpec spec;
    spec.width = width;
    spec.height = height;
    spec.seconds = 2;
    spec.sound = false;
    if (!Media::SampleVideo::Write(path.string(), spec).empty())
        return {};
    return path.string();
}

void BM_DecodePicture(benchmark::State& state) {
    const std::string path = Clip(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto decoder = Engine::VideoDecoder::Open(path);
    if (path.empty() || !decoder) {
        state.SkipWithError("no clip");
        return;
    }
    std::vector<std::uint8_t> rgba;
    double seconds = 0;
    for (auto _ : state) {
        if (!(*decoder)->NextFrame(rgba, seconds)) {
            // The clip is short and runs out repeatedly, so going back to its start is kept out of
            // the measured time.
            state.PauseTiming();
            (void)(*decoder)->Rewind();
            state.ResumeTiming();
            continue;
        }
        benchmark::DoNotOptimize(rgba.data());
    }
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove(path);
}
BENCHMARK(BM_DecodePicture)->Args({320, 180})->Args({1280, 720})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
