// The dailies' rules: a spin (landing, grant, next wheel) at most 20 us; a 5-card draw from 78
// with 5 excluded at most 5 us; a per-day text pick among 500 saved picks at most 20 us; the
// check-in transaction at most 50 us; the Dailies tab to its hub laid out at most 2 ms.

#include <benchmark/benchmark.h>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/NullAnalyticsService.h"
#include "core/app/AppTuningData.h"
#include "core/app/UITemplateKit.h"
#include "dailies/DailiesRandom.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailiesView.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/TarotCardSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"

namespace {

using namespace Talvorin;

// Uploads and analytics are taken and dropped: the figures are the rules' own, not the log's or
// the event sink's.
class QuietUploads final : public IPlayFabSaveData {
public:
    bool CanProcessSaveRequest() const override { return true; }
    void RequestSaveAppData(bool) override {}
    void RequestSaveStoryData(bool) override {}
};

class NoToggles final : public IApplicationToggles {
public:
    bool GetSoundToggle() const override { return false; }
    bool GetMusicToggle() const override { return false; }
    bool GetAmbienceToggle() const override { return false; }
    bool GetNotificationToggle() const override { return false; }
    bool GetPayConfirmToggle() const override { return false; }
};

void Quiet() {
    static QuietUploads uploads;
    static NoToggles toggles;
    SaveServices::SaveData().SetBorrowed(uploads);
    AnalyticsSystem::Configure(toggles, std::make_unique<NullAnalyticsService>());
}

TarotTextPool Pool(const std::string& prefix) {
    TarotTextPool pool;
    for (int i = 0; i < 4; ++i) {
        CharacterText line;
        line.text0 = prefix + std::to_string(i);
        pool.pool.push_back(line);
    }
    return pool;
}

TarotDataManager Content() {
    TarotDataManager content;
    for (auto who : {TarotCharacters::Kesh, TarotCharacters::Vilme, TarotCharacters::Corvan}) {
        TarotCharacterData c;
        c.character = who;
        c.locName = "tarot." + Runtime::EnumToString(who);
        c.checkInWeight = 1;
        c.freeRewardDropWeight = 1;
        c.checkInDays1_6Pool = Pool(c.locName + ".checkin");
        c.checkInDay7_Pool = Pool(c.locName + ".day7");
        content.characters.push_back(c);
    }
    for (auto& day : content.tuning.dayRewards) {
        day = {RewardType::Coin, ReadingType::None, TarotCharacters::None, 10, "coins"};
    }
    return content;
}

void BM_CheckIn(benchmark::State& state) {
    Quiet();
    AppTuningData tuning;
    AppSaveFileManager appSave(tuning);
    SessionSaveFileManager sessionSave;
    appSave.SetTarotFTUE_State(TarotFTUE::FTUE_State::Completed);
    const auto content = Content();
    DailyTarotManager manager(appSave, sessionSave);
    manager.InitializeManager(&content);
    for (auto _ : state) {
        appSave.GetDailyTarotData().mLastCheckInTimestamp = 0; // today not yet redeemed
        benchmark::DoNotOptimize(manager.CheckIn());
    }
}
BENCHMARK(BM_CheckIn);

WheelData Wheel(const std::string& name, bool firstTime) {
    WheelData wheel;
    wheel.name = name;
    wheel.mbFirstTimeUserWheel = firstTime;
    for (int b = 0; b < 8; ++b) {
        RewardBucket bucket;
        bucket.name = name + std::to_string(b);
        for (int e = 0; e < 4; ++e) {
            WeightedRewardItem item;
            item.rewardItem =
                RewardItem(e % 2 ? RewardType::Coin : RewardType::Key, 5 + e, bucket.name + "." + std::to_string(e));
            item.bucketPickWeight = 1 + e;
            item.freeWheelWeight = 2;
            item.paidWheelWeight = 1;
            bucket.rewardBucket.push_back(item);
        }
        wheel.mBucketItems.push_back(bucket);
    }
    return wheel;
}

void BM_Spin(benchmark::State& state) {
    Quiet();
    AppTuningData tuning;
    AppSaveFileManager appSave(tuning);
    DailyFortuneManager manager(appSave);
    manager.InitializeManager({Wheel("first", true), Wheel("a", false), Wheel("b", false)});
    auto wheel = manager.LoadWheelData();
    for (auto _ : state) {
        appSave.SaveData().mLastFortuneRedeemed = 0; // the free spin is due
        auto outcome = manager.SpinFree(wheel);
        wheel = std::move(outcome->nextWheel);
        benchmark::DoNotOptimize(wheel);
    }
}
BENCHMARK(BM_Spin);

void BM_DrawFiveOf78(benchmark::State& state) {
    TarotReadingData reading;
    reading.id = ReadingType::Love;
    for (int i = 0; i < 78; ++i) {
        TarotCardData card;
        card.CardLocKey = "tarot.card." + std::to_string(i);
        reading.deck.Cards.push_back(card);
    }
    reading.layoutNames.assign(5, "position");
    TarotCardSession previous;
    previous.SetupSession(TarotCharacters::Kesh, reading, nullptr);
    const auto excluded = previous.GetSaveSession();
    TarotCardSession session;
    for (auto _ : state) {
        session.SetupSession(TarotCharacters::Kesh, reading, &excluded);
        benchmark::DoNotOptimize(session.cards.data());
    }
}
BENCHMARK(BM_DrawFiveOf78);

void BM_PerDayPickAmong500(benchmark::State& state) {
    SessionSaveFileManager sessionSave;
    for (int i = 0; i < 500; ++i) {
        sessionSave.SetTarotTextPoolIndex("category" + std::to_string(i) + "638000000000000000",
                                          "category" + std::to_string(i), 1, 638000000000000000);
    }
    const auto pool = Pool("welcome");
    std::int64_t day = 638000000000000000;
    for (auto _ : state) {
        day += Runtime::TimeSpan::TicksPerDay; // a new tarot day each time: the full path
        benchmark::DoNotOptimize(pool.GetRandomPerDay("category250", day, sessionSave));
    }
}
BENCHMARK(BM_PerDayPickAmong500);

// The tab made from its template, opened (dots, order, visit event) and laid out.
void BM_DailiesTabToHubLaidOut(benchmark::State& state) {
    Quiet();
    AppTuningData tuning;
    AppSaveFileManager appSave(tuning);
    SessionSaveFileManager sessionSave;
    DailyTarotManager tarot(appSave, sessionSave);
    DailyFortuneManager fortune(appSave);
    DailiesServices::Install({&tarot, &fortune, &appSave, nullptr});
    DailiesTemplates::RegisterAll();
    auto* canvas = Engine::GameObject::Create("Screen");
    UITemplateKit::Rect(*canvas).SetSizeDelta({1080, 1920});
    canvas->AddComponent<Engine::Canvas>();
    Engine::Templates::Find(DailiesView::kTemplatePath); // the prototype is built once per run
    for (auto _ : state) {
        auto* tab = Engine::Templates::Instantiate(DailiesView::kTemplatePath, canvas);
        tab->SetActive(true);
        tab->GetComponent<DailiesView>()->Initialize();
        Engine::Canvas::ForceUpdateCanvases();
        state.PauseTiming();
        Engine::Object::DestroyImmediate(tab);
        state.ResumeTiming();
    }
    DailiesServices::Install({});
}
BENCHMARK(BM_DailiesTabToHubLaidOut)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
