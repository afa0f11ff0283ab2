// A story record with seven full slots (5,000 command ids, 300 saved variables and 200 chapter
// records each): compact serialize plus parse at most 5 ms; deep copy plus Compare at most 1 ms.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "foundation/Serializer.h"
#include "save/StorySaveFile.h"
#include "save/StorySaveJson.h"

namespace {

Talvorin::StorySaveFile FullRecord() {
    using namespace Talvorin;
    StorySaveFile record;
    for (auto& slot : record.mSaveData) {
        slot.mStoryPosition = 40;
        slot.mCurrentPosition = 41;
        slot.mBlockId = 17;
        for (int i = 0; i < 5000; ++i) {
            slot.mCommandIds.push_back(i * 3);
        }
        for (int i = 0; i < 300; ++i) {
            if (i % 3 == 0) {
                slot.mInventory.emplace_back("var" + std::to_string(i), i);
            } else if (i % 3 == 1) {
                slot.mInventory.emplace_back("var" + std::to_string(i), 0.5f * static_cast<float>(i));
            } else {
                slot.mInventory.emplace_back("var" + std::to_string(i), std::string("text value ") + std::to_string(i));
            }
        }
        for (int i = 0; i < 200; ++i) {
            slot.GetChapterSaveData(i / 10, i % 10).SetChoiceValue(i % 7 - 3);
        }
    }
    return record;
}

// The story record's own text path, which the uploads and the login load use.
void BM_StorySerializeAndParse(benchmark::State& state) {
    const auto record = FullRecord();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto text = Talvorin::StorySaveJson::Serialize(record);
        auto back = Talvorin::StorySaveJson::Deserialize(*text);
        bytes = text->size();
        benchmark::DoNotOptimize(back);
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StorySerializeAndParse)->Unit(benchmark::kMillisecond);

// The same through the generic tree-based front, for comparison.
void BM_StorySerializeAndParseGenericFront(benchmark::State& state) {
    const auto record = FullRecord();
    for (auto _ : state) {
        auto text = Talvorin::Serializer::Serialize(record, false);
        auto back = Talvorin::Serializer::Deserialize<Talvorin::StorySaveFile>(*text);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_StorySerializeAndParseGenericFront)->Unit(benchmark::kMillisecond);

void BM_StoryCopyAndCompare(benchmark::State& state) {
    const auto record = FullRecord();
    for (auto _ : state) {
        Talvorin::StorySaveFile copy(record);
        bool same = copy.Compare(record, Talvorin::MireloDataSource::Playfab);
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_StoryCopyAndCompare)->Unit(benchmark::kMillisecond);

// The worst case of the order-free rule: every saved variable and chapter record in reverse order.
void BM_StoryCompareReordered(benchmark::State& state) {
    const auto record = FullRecord();
    auto reordered = record;
    for (auto& slot : reordered.mSaveData) {
        std::reverse(slot.mInventory.begin(), slot.mInventory.end());
        std::reverse(slot.mChapterSaveData.begin(), slot.mChapterSaveData.end());
    }
    for (auto _ : state) {
        bool same = reordered.Compare(record, Talvorin::MireloDataSource::Playfab);
        benchmark::DoNotOptimize(same);
    }
}
BENCHMARK(BM_StoryCompareReordered)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
