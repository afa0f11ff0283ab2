// The dailies' rules: a spin (landing, grant, next wheel) at most 20 us; a 5-card draw from 78
// with 5 excluded at most 5 us; a per-day text pick among 500 saved picks at most 20 us; the
// check-in transaction at most 50 us; the Dailies tab to its hub laid out at most 2 ms; a frame's
// card-stage step during the shuffle and the spread at most 1 ms at the 99th percentile; the
// tarot screen to its character choice at most 5 ms; a whole headless frame of the real shuffle
// screen during the shuffle and the spread at most 1 ms at the 99th percentile.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <vector>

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
#include "dailies/PileNames.h"
#include "dailies/TarotCardSession.h"
#include "dailies/TarotCardStageView.h"
#include "dailies/TarotShuffleTable.h"
#include "dailies/TarotShuffleView.h"
#include "dailies/TarotView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Serializer.h"
#include "narrative/DialogController.h"
#include "narrative/SayDialog.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/UITemplates.h"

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

// The shipped pile layout: the deck's, spread's and layouts' real card counts.
TarotPileLayout ShippedPiles() {
    std::ifstream in(std::string(MIRELO_BENCH_SOURCE_DIR) + "/content/bundles/core/" + TarotPileLayout::kAssetPath);
    std::stringstream text;
    text << in.rdbuf();
    return Serializer::Deserialize<TarotPileLayout>(text.str()).value_or(TarotPileLayout{});
}

// Frames of 1/60 s until the stage has nothing left to move, each frame's step timed.
void RunFrames(std::vector<double>& frameMicros) {
    for (int guard = 0; guard < 600 && Engine::Tweens::TotalPlayingTweens() > 0; ++guard) {
        const auto start = std::chrono::steady_clock::now();
        Engine::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
        frameMicros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
}

// One pass of the shuffle table from the deck tap through the shuffle, cut, pile pick and the
// spread; the counter is the 99th percentile of the frames' card-stage step.
void BM_ShuffleAndSpreadFrames(benchmark::State& state) {
    Quiet();
    const TarotPileLayout piles = ShippedPiles();
    std::vector<double> frameMicros;
    for (auto _ : state) {
        TarotReadingTheatre stage(piles);
        TarotShuffleTable table(stage, 3, std::string(PileNames::ThreeCardLayout), {});
        table.LayOutDeck();
        table.AdvanceShuffleState();
        table.AdvanceAndUpdateShuffleState();
        stage.GetPile(PileNames::CenterCard)->GetTopCard()->Tap();
        RunFrames(frameMicros);
        stage.GetPile(PileNames::CenterStack)->GetTopCard()->Tap();
        RunFrames(frameMicros);
        stage.GetPile(PileNames::Cut0)->GetTopCard()->Tap();
        RunFrames(frameMicros);
        RunFrames(frameMicros); // the spread
        benchmark::DoNotOptimize(stage.GetPile(PileNames::PickStack)->Total());
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        state.counters["frame_p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
        state.counters["frames_per_pass"] =
            static_cast<double>(frameMicros.size()) / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_ShuffleAndSpreadFrames)->Unit(benchmark::kMillisecond);

template <class T>
T Shipped(const std::string& path) {
    std::ifstream in(std::string(MIRELO_BENCH_SOURCE_DIR) + "/content/bundles/core/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return Serializer::Deserialize<T>(text.str()).value_or(T{});
}

// The Dailies tab with the shipped tarot content, its tutorial done and today checked in.
struct TarotScreens {
    AppTuningData tuning;
    AppSaveFileManager appSave{tuning};
    SessionSaveFileManager sessionSave;
    DailyTarotManager tarot{appSave, sessionSave};
    TarotDataManager content = Shipped<TarotDataManager>("Assets/appdata/Dailies/TarotData.asset");
    TarotPileLayout piles = Shipped<TarotPileLayout>(TarotPileLayout::kAssetPath);
    Engine::GameObject* canvas = nullptr;
    DailiesView* dailies = nullptr;
    TarotView* group = nullptr;

    TarotScreens() {
        Quiet();
        tarot.InitializeManager(&content);
        tarot.CheckIn();
        DailiesServices::Install({&tarot, nullptr, &appSave, nullptr, &piles});
        UITemplates::RegisterAll();
        DailiesTemplates::RegisterAll();
        canvas = Engine::GameObject::Create("Screen");
        UITemplateKit::Rect(*canvas).SetSizeDelta({1080, 1920});
        canvas->AddComponent<Engine::Canvas>();
        auto* tab = Engine::Templates::Instantiate(DailiesView::kTemplatePath, canvas);
        tab->SetActive(true);
        dailies = tab->GetComponent<DailiesView>();
        dailies->Initialize();
        group = static_cast<TarotView*>(dailies->tarotView.Get());
    }
    ~TarotScreens() { DailiesServices::Install({}); }
};

// The hub's tarot button to the character choice laid out.
void BM_TarotScreenToCharacterChoice(benchmark::State& state) {
    Testing::HeadlessApp app;
    TarotScreens screens;
    for (auto _ : state) {
        screens.dailies->SetActiveView(screens.group, std::nullopt);
        Engine::Canvas::ForceUpdateCanvases();
        benchmark::DoNotOptimize(screens.group->activeChild.Get());
        state.PauseTiming();
        screens.dailies->SetActiveView(screens.dailies->homeView.Get(), std::nullopt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TarotScreenToCharacterChoice)->Unit(benchmark::kMicrosecond);

// Whole headless frames of the shuffle screen (the card stage drawn as objects, the say dialog,
// the swiper) from the deck tap through the shuffle, cut, pile pick and the spread.
void BM_ShuffleScreenFrames(benchmark::State& state) {
    Testing::HeadlessApp app;
    TarotScreens screens;
    std::vector<double> frameMicros;
    const auto timedFrames = [&] {
        for (int guard = 0; guard < 600 && Engine::Tweens::TotalPlayingTweens() > 0; ++guard) {
            const auto start = std::chrono::steady_clock::now();
            app.StepFrames(1);
            frameMicros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    };
    for (auto _ : state) {
        state.PauseTiming();
        screens.dailies->SetActiveView(screens.group, std::nullopt);
        TarotShuffleView::cardLayout = CardLayout::Layout3Card;
        TarotShuffleView::characterToShow = TarotCharacters::Kesh;
        screens.group->SetView(TarotSubView::Shuffle);
        auto* view = static_cast<TarotShuffleView*>(screens.group->shuffleView.Get());
        auto& theatre = screens.group->readingTheatre->Theatre();
        // Past the intro and the swipe reminder to the deck.
        auto* say = screens.group->dialogue->sayDialog.Get();
        for (int i = 0; i < 2000 && view->State() != TarotShuffleView::ShuffleState::WaitingForShuffleTap; ++i) {
            app.StepFrames(1);
            if (say->writer.IsWaitingForInput()) {
                say->NextLine();
            }
        }
        app.StepFrames(30);
        state.ResumeTiming();
        theatre.GetPile(PileNames::CenterCard)->GetTopCard()->Tap();
        timedFrames();
        theatre.GetPile(PileNames::CenterStack)->GetTopCard()->Tap();
        timedFrames();
        theatre.GetPile(PileNames::Cut0)->GetTopCard()->Tap();
        timedFrames();
        timedFrames(); // the spread
        state.PauseTiming();
        benchmark::DoNotOptimize(theatre.GetPile(PileNames::PickStack)->Total());
        screens.group->readingTheatre->CloseTheatre();
        screens.dailies->SetActiveView(screens.dailies->homeView.Get(), std::nullopt);
        state.ResumeTiming();
    }
    std::sort(frameMicros.begin(), frameMicros.end());
    if (!frameMicros.empty()) {
        state.counters["frame_p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
        state.counters["frames_per_pass"] =
            static_cast<double>(frameMicros.size()) / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_ShuffleScreenFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
