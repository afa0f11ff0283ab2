#include "DailiesWiring.h"

#include "core/app/ApplicationManager.h"
#include "dailies/BoardGamePlays.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailiesTemplates.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "dailies/TrinketCollection.h"
#include "dailies/TrinketListData.h"
#include "save/AppSaveFileManager.h"
#include "ui/DailiesAlert.h"

namespace Talvorin {

namespace {

// The tab's dot: today's check-in open, the board game's plays untouched and a free spin due.
class LiveDailiesAlert final : public IDailiesAlert {
public:
    bool ShowDailiesDot() const override {
        const auto& m = DailiesServices::Get();
        if (!m.tarot || !m.fortune || !m.appSave) {
            return false;
        }
        if (m.appSave->PrologueState() == PrologueState::Unplayed) {
            return false;
        }
        return !m.tarot->IsTodayRedeemed() && BoardGamePlays::Untouched(*m.appSave) && m.fortune->IsFreeSpinAvailable();
    }
};

} // namespace

void DailiesWiring::Install() { DailiesTemplates::RegisterAll(); }

DailiesWiring::DailiesWiring(AppSaveFileManager& appSave, SessionSaveFileManager& sessionSave)
    : mAppSave(appSave), mSpecialScenes(std::make_unique<TrinketListData>()),
      mFortune(std::make_unique<DailyFortuneManager>(appSave)),
      mTarot(std::make_unique<DailyTarotManager>(appSave, sessionSave)) {
    DailiesServices::Install({mTarot.get(), mFortune.get(), &appSave, mSpecialScenes.get()});
    DailiesAlert::Get().Set(std::make_shared<LiveDailiesAlert>());
}

DailiesWiring::~DailiesWiring() {
    if (DailiesServices::Get().tarot == mTarot.get()) {
        DailiesServices::Install({});
        DailiesAlert::Get().Set(nullptr);
    }
}

void DailiesWiring::ScheduleNotifications() const {
    mFortune->ScheduleNextDailyFortune();
    mTarot->ScheduleNextDailyTarot();
}

void DailiesWiring::CheckForNewContent() const {
    const auto* app = ApplicationManager::Instance();
    static const AppTuningData kNoTuning{};
    const AppTuningData& tuning = app && app->AppData() ? *app->AppData() : kNoTuning;
    TrinketCollection(mAppSave, *mSpecialScenes, tuning).CheckForNewContent();
}

} // namespace Talvorin
