/*
 * Owns the save managers and the dailies built on them, and replaces the whole set on each
 * CreateSaveAndDailyManagers call. Pointers taken from the getters are therefore good only until
 * the next call. The dailies and the analytics' coin delta both refer to managers owned here, so
 * they let go before those are destroyed.
 */
#include "SaveLayerManagers.h"

#include "DailiesWiring.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/ApplicationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "save/AppSaveFileManager.h"
#include "save/BoardGameDailyPlays.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"
#include "ui/SFXManager.h"

namespace Talvorin {

// Defined here because the unique_ptr members need the complete types, which the header only
// forward-declares.
SaveLayerManagers::SaveLayerManagers() = default;

SaveLayerManagers::~SaveLayerManagers() {
    mDailies.reset();
    if (mAppSaveManager)
        AnalyticsSystem::CoinDelta().Unset(*mAppSaveManager);
}

void SaveLayerManagers::CreateSaveAndDailyManagers() {
    mDailies.reset(); // it keeps references to the managers about to be replaced
    static const AppTuningData kNoTuning{};
    const auto* app = ApplicationManager::Instance();
    // Default tuning stands in when there is no application or it has no data; being static, it
    // outlives the managers.
    const AppTuningData& tuning = app && app->AppData() ? *app->AppData() : kNoTuning;
    mSaveManager = std::make_unique<SaveFileManager>();
    // Analytics only borrows the old manager, and the assignment below destroys it, so it is
    // withdrawn first.
    if (mAppSaveManager)
        AnalyticsSystem::CoinDelta().Unset(*mAppSaveManager);
    mAppSaveManager = std::make_unique<AppSaveFileManager>(tuning);
    AnalyticsSystem::CoinDelta().SetBorrowed(*mAppSaveManager);
    mSessionSaveManager = std::make_unique<SessionSaveFileManager>();
    // Imported before the dailies are built, so they start from the stored session.
    mSessionSaveManager->ImportFromFile();
    mDailies = std::make_unique<DailiesWiring>(*mAppSaveManager, *mSessionSaveManager);
    // Runs last, when the getters already return the new managers and the hook can fill them.
    if (mCreated)
        mCreated();
}

void SaveLayerManagers::UpdateKeys() {
    if (mAppSaveManager)
        mAppSaveManager->UpdateKeys();
}

bool SaveLayerManagers::ExportSessionFile() { return mSessionSaveManager && mSessionSaveManager->ExportToFile(); }

bool SaveLayerManagers::CanProcessSaveRequest() { return SaveServices::SaveData()->CanProcessSaveRequest(); }

void SaveLayerManagers::ScheduleNotifications() {
    if (mDailies)
        mDailies->ScheduleNotifications();
    if (mAppSaveManager)
        mAppSaveManager->ScheduleKeyNotification();
    if (mAppSaveManager)
        BoardGameDailyPlays::ScheduleNextDailyAmorvane(*mAppSaveManager);
}

void SaveLayerManagers::SetupSound() {
    SFXManager* sound = SFXManager::Instance();
    // A later call reuses the existing manager and only runs its Setup again.
    if (!sound) {
        Engine::GameObject* object = Engine::GameObject::Create("SFXManager");
        Engine::Object::DontDestroyOnLoad(object);
        sound = &object->AddComponent<SFXManager>();
    }
    sound->Setup();
}

} // namespace Talvorin
