/*
 * Creates the live side's services, puts them into the slots where other layers look them up, and
 * forwards a few menu calls to them. Install keeps the notification and achievement objects in a
 * static holder, and InstallLogin later gives the same two to the login flow. Install must
 * therefore run first, or the flow would receive null pointers. The news and story home calls at
 * the end also rely on slots that Install fills.
 */
#include "LiveOpsWiring.h"

#include "account/AccountLoginFlow.h"
#include "core/app/ApplicationManager.h"
#include "core/app/PlayerPrefConst.h"
#include "core/seams/AppServices.h"
#include "core/seams/NewsPopups.h"
#include "core/seams/StoryHomeSetup.h"
#include "engine/io/PlayerPrefs.h"
#include "liveops/LiveOpsLoginFlow.h"
#include "liveops/LiveOpsStartupServices.h"
#include "liveops/LiveOpsStoryHomeSetup.h"
#include "liveops/achievements/GooglePlayAchievementManager.h"
#include "liveops/community/CommunityTemplates.h"
#include "liveops/media/AssetsVideoService.h"
#include "liveops/news/PlayFabNewsPopupService.h"
#include "liveops/notifications/EnableNotificationsPopup.h"
#include "liveops/notifications/NotificationAndroidImpl.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/VareshStreamService.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"
#include "sdk/games/GamesService.h"
#include "story/StoryManagers.h"
#include "story/StoryNeighbours.h"
#include "ui/MenuScreenSetup.h"
#include "ui/UIFullScreenVideoDialog.h"

#include <memory>

namespace Talvorin {

namespace {

// Carries the two objects from Install to InstallLogin; both are null until Install has run.
struct Installed {
    std::shared_ptr<NotificationAndroidImpl> notifications;
    std::shared_ptr<GooglePlayAchievementManager> achievements;
};

Installed& Held() {
    // Built at first use and kept until the program ends, so the objects stay alive even if a slot
    // is later given another one.
    static Installed installed;
    return installed;
}

} // namespace

void LiveOpsWiring::Install() {
    CommunityTemplates::RegisterAll();
    auto notifications = std::make_shared<NotificationAndroidImpl>();
    Held().notifications = notifications;
    // The same object goes to this slot, the start-up services, the reminder popup and the login
    // flow, so they all act on one notification state.
    SaveServices::NotificationManager().Set(notifications);
    AppServices::Startup().Set(std::make_shared<LiveOpsStartupServices>(notifications));

    PlayFabNewsPopupService::Parts news;
    news.storyTabActive = [] {
        auto* app = ApplicationManager::Instance();
        // Looked up again at each call because the active scene can change. Without an application
        // manager, or with a scene manager of another type, the pointer is null and the answer is
        // false.
        auto* menu = app ? dynamic_cast<MenuScreenSetup*>(app->ActiveSceneManager()) : nullptr;
        return menu && menu->GetActiveMenuView() == MenuView::Story;
    };
    // PENDING(store): the news store button records its events; the store screen opens with it.
    NewsPopups::Service().Set(std::make_shared<PlayFabNewsPopupService>(
        Runtime::TimeSpan::FromSeconds(PlayFabNewsPopupService::kDefaultCooldownSeconds), std::move(news)));
    UIFullScreenVideoDialog::VideoService().Set(std::make_shared<AssetsVideoService>());
    Games::GamesService::SetKnownAchievements(LiveOpsSettings::Current().achievementIds);
    Held().achievements = std::make_shared<GooglePlayAchievementManager>();
    // Shared with the login flow through Held(), so story code and login work on one manager.
    StoryNeighbours::Achievements().Set(Held().achievements);
    // PENDING(story): the story home's ad button asks VideoAds::Instance() (LiveOpsStoryHomeSetup
    // refreshes it).
    EnableNotificationsPopup::Hooks reminder;
    reminder.prologuePlayCount = [] {
        const auto* app = StoryManagers::App();
        // Without the story's app manager the count reads 0, the same as a prologue not yet
        // played.
        return app ? app->ProloguePlayCount() : 0;
    };
    reminder.localTimeStamp = [] { return AppSaveFileManager::GetLocalTimeStamp(); };
    reminder.turnNotificationsOn = [notifications] {
        // Both steps are needed: the preference stores the choice, and the call after it switches
        // on the running manager.
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::PREF_NOTIFICATION_TOGGLE, 1);
        notifications->EnableNotifications(true);
    };
    // The story home's start-of-menu sequence awaits it each time the home is set up.
    auto homeSetup =
        std::make_shared<LiveOpsStoryHomeSetup>(std::make_shared<EnableNotificationsPopup>(std::move(reminder)));
    // One object fills both slots, so IsStoryHomeSettingUp, which asks this slot, also sees a run
    // begun through the other.
    StoryHomeSetup::Service().Set(homeSetup);
    StoryNeighbours::HomeSetup().Set(homeSetup);
}

void LiveOpsWiring::InstallLogin() {
    // Copies the held pointers as they are at this moment; a later Install would not update a
    // login flow already created.
    AppServices::Login().Set(std::make_shared<LiveOpsLoginFlow>(std::make_shared<AccountLoginFlow>(),
                                                                Held().notifications, Held().achievements));
}

// Follows the slot without a null test, so it may be called only after Install.
void LiveOpsWiring::ResetNewsCooldown() { NewsPopups::Service()->ResetCooldown(); }

void LiveOpsWiring::StartGetLobbiesInterval() { VareshStreamService::StartGetLobbiesInterval(); }

void LiveOpsWiring::StopGetLobbiesPeriodic() { VareshStreamService::StopGetLobbiesPeriodic(); }

bool LiveOpsWiring::IsActiveStreamExist() {
    return VareshStreamService::GetCurrentLobbyManager().IsActiveStreamExist();
}

// Needs Install to have run as well, since the set-up service is used directly.
bool LiveOpsWiring::IsStoryHomeSettingUp() { return StoryHomeSetup::Service()->IsRunning(); }

} // namespace Talvorin
