// The cloud save sync's check before an unchanged upload (the comparison with the copies the
// backend confirmed; no backend call), on a fresh record and on a story record with seven full
// slots (5,000 command ids, 300 saved variables and 200 chapter records each). Target: 50 µs.

#include <benchmark/benchmark.h>

#include "account/PlayFabManager.h"
#include "account/PlayFabSaveData.h"
#include "core/app/AppTuningData.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/sdk/PlayFabTestServer.h"

#include <memory>

namespace {

void FillStory(Talvorin::StorySaveFile& record) {
    for (auto& slot : record.mSaveData) {
        slot.mStoryPosition = 40;
        for (int i = 0; i < 5000; ++i)
            slot.mCommandIds.push_back(i * 3);
        for (int i = 0; i < 300; ++i)
            slot.mInventory.emplace_back("var" + std::to_string(i), i);
        for (int i = 0; i < 200; ++i)
            slot.GetChapterSaveData(i / 10, i % 10).SetChoiceValue(i % 7 - 3);
    }
}

void BM_UnchangedUploadCheck(benchmark::State& state) {
    Testing::HeadlessApp app;
    Testing::PlayFabTestServer backend;
    Talvorin::AppTuningData tuning;
    auto appRecords = std::make_unique<Talvorin::AppSaveFileManager>(tuning);
    auto storyRecords = std::make_unique<Talvorin::SaveFileManager>();
    Talvorin::PlayFabSaveData::SetRecords([&] { return appRecords.get(); }, [&] { return storyRecords.get(); });
    auto login = Talvorin::PlayFabManager::LoginToPlayFab(true, Talvorin::LoginType::Guest);
    Testing::RunUntilAnswered(app, [&] { return login.IsCompleted(); });
    auto load = Talvorin::PlayFabSaveData::LoadInitialSaveData();
    Testing::RunUntilAnswered(app, [&] { return load.IsCompleted(); });
    if (state.range(0)) {
        FillStory(storyRecords->GetCurrentSaveData());
        auto upload = Talvorin::PlayFabSaveData::SaveAllData(true);
        Testing::RunUntilAnswered(app, [&] { return upload.IsCompleted(); });
    }
    for (auto _ : state) {
        auto check = Talvorin::PlayFabSaveData::SaveAllData(false);
        benchmark::DoNotOptimize(check.IsCompleted());
    }
    if (!Talvorin::PlayFabSaveData::IsInitialized())
        state.SkipWithError("the records did not load");
}
BENCHMARK(BM_UnchangedUploadCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
