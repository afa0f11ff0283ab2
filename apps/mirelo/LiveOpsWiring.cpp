#include "LiveOpsWiring.h"

#include "core/app/ApplicationManager.h"
#include "core/seams/AppServices.h"
#include "core/seams/NewsPopups.h"
#include "liveops/LiveOpsStartupServices.h"
#include "liveops/achievements/GooglePlayAchievementManager.h"
#include "liveops/community/CommunityTemplates.h"
#include "liveops/media/AssetsVideoService.h"
#include "liveops/news/PlayFabNewsPopupService.h"
#include "liveops/notifications/NotificationAndroidImpl.h"
#include "liveops/settings/LiveOpsSettings.h"
#include "liveops/streaming/VareshStreamService.h"
#include "save/SaveServices.h"
#include "sdk/games/GamesService.h"
#include "story/StoryNeighbours.h"
#include "ui/MenuScreenSetup.h"
#include "ui/UIFullScreenVideoDialog.h"

#include <memory>

namespace Talvorin {

void LiveOpsWiring::Install() {
    CommunityTemplates::RegisterAll();
    // PENDING(accounts): the server timer and the backend routine host stay the null forms here.
    // PENDING(accounts): the login sequence calls InitializeHandlers on this manager.
    auto notifications = std::make_shared<NotificationAndroidImpl>();
    SaveServices::NotificationManager().Set(notifications);
    AppServices::Startup().Set(std::make_shared<LiveOpsStartupServices>(notifications));

    PlayFabNewsPopupService::Parts news;
    news.storyTabActive = [] {
        auto* app = ApplicationManager::Instance();
        auto* menu = app ? dynamic_cast<MenuScreenSetup*>(app->ActiveSceneManager()) : nullptr;
        return menu && menu->GetActiveMenuView() == MenuView::Story;
    };
    // PENDING(store): the news store button records its events; the store screen opens with it.
    NewsPopups::Service().Set(std::make_shared<PlayFabNewsPopupService>(
        Runtime::TimeSpan::FromSeconds(PlayFabNewsPopupService::kDefaultCooldownSeconds), std::move(news)));
    UIFullScreenVideoDialog::VideoService().Set(std::make_shared<AssetsVideoService>());
    Games::GamesService::SetKnownAchievements(LiveOpsSettings::Current().achievementIds);
    // PENDING(accounts): the login sequence calls the manager's Init.
    StoryNeighbours::Achievements().Set(std::make_shared<GooglePlayAchievementManager>());
    // PENDING(board): VideoAds::LootBoxes() takes the loot-box tuning; PENDING(story): the story
    // home's ad button asks VideoAds::Instance().
    // PENDING(story): the story home runs NewsPopups::Service()->DisplayNewsPopupsToUser and then
    // EnableNotificationsPopup::TryNotificationPopup in its set-up.
}

void LiveOpsWiring::ResetNewsCooldown() { NewsPopups::Service()->ResetCooldown(); }

void LiveOpsWiring::StartGetLobbiesInterval() { VareshStreamService::StartGetLobbiesInterval(); }

void LiveOpsWiring::StopGetLobbiesPeriodic() { VareshStreamService::StopGetLobbiesPeriodic(); }

bool LiveOpsWiring::IsActiveStreamExist() {
    return VareshStreamService::GetCurrentLobbyManager().IsActiveStreamExist();
}

} // namespace Talvorin
