// The board game's rules engine on the sample board, inline: the path search at a normal roll
// of up to 3 at least 2,000,000 calls a second on one core; a whole seeded game at most 100 us
// (median) and at least 100,000 games a second on 15 threads.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "boardgame/BoardGameAssetReader.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameSetup.h"
#include "boardgame/BoardGameSimulation.h"
#include "boardgame/IBoardGameLog.h"

namespace {

using namespace Talvorin;

class QuietLog final : public IBoardGameLog {
public:
    void Warning(std::string_view) override {}
    void Error(std::string_view) override {}
};

struct Sample {
    BoardGameBoardAsset board;
    BoardGameRules rules;
    Sample() {
        auto read = [](const char* name) {
            std::ifstream in(std::string(MIRELO_SOURCE_DIR) + "/content/bundles/core/Assets/Content/BoardGame/" + name);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        };
        BoardGameAssetReader::ReadBoardText(read("SampleBoard.json"), board);
        BoardGameAssetReader::ReadRulesText(read("SampleRules.json"), rules);
    }
};

const Sample& TheSample() {
    static const Sample sample;
    return sample;
}

void BM_GetMoveOptionList(benchmark::State& state) {
    const Sample& sample = TheSample();
    BoardGameRandom stream(1);
    QuietLog quiet;
    auto built =
        BoardGameSetup::Build(sample.board, sample.rules, BoardGameSimulation::DefaultOpponents(), stream, nullptr);
    if (!built.game) {
        state.SkipWithError(built.error.c_str());
        return;
    }
    BoardGameManager& engine = built.game->manager;
    engine.Setup({}, &stream, &quiet);
    // The human, at a roll of up to the rules' 3, from a node in the middle of the board.
    BoardGamePlayer* human = engine.GetHuman();
    human->location->RemovePlayer(human);
    built.game->map.GetNode(10)->AddPlayer(human);
    std::size_t options = 0;
    for (auto _ : state) {
        auto list = engine.GetMoveOptionList(human, -1);
        options += list.size();
        benchmark::DoNotOptimize(list.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["options"] = benchmark::Counter(static_cast<double>(options), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GetMoveOptionList);

void BM_SeededGame(benchmark::State& state) {
    const Sample& sample = TheSample();
    QuietLog quiet;
    std::uint32_t seed = static_cast<std::uint32_t>(state.thread_index()) * 1000003u;
    std::int64_t events = 0;
    for (auto _ : state) {
        auto result = BoardGameSimulation::Play(sample.board, sample.rules, seed++, {},
                                                BoardGameSimulation::DefaultOpponents(), &quiet);
        events += result.events;
        benchmark::DoNotOptimize(result.winner);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SeededGame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SeededGame)->Unit(benchmark::kMicrosecond)->Threads(15)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
