#include "BoardGameWiring.h"

#include "BoardGameAutoplay.h"
#include "LaunchOptions.h"
#include "SaveLayerManagers.h"
#include "VideoAdLootBoxes.h"
#include "boardgame/BoardGameEncounterPreview.h"
#include "boardgame/BoardGamePages.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/BoardGameView.h"
#include "core/debug/DebugServices.h"
#include "dailies/DailiesServices.h"
#include "dailies/RewardUtils.h"
#include "liveops/ads/VideoAds.h"
#include "save/AppSaveFileManager.h"

namespace Talvorin {

void BoardGameWiring::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    // Rewards (dailies, loot boxes, mailbox gifts) put power-ups into the board game's record;
    // the granting flow asks for the upload once its list is done.
    RewardUtils::SetPowerUpGranter([managers](PowerUpType type, std::int32_t amount) {
        if (AppSaveFileManager* app = managers->AppSaveFileMan()) {
            app->GetBoardGameSaveData().AddPowerUp(static_cast<BoardGamePowerUpType>(type), amount);
        }
    });
    BoardGameTemplates::RegisterAll();
    DailiesServices::SetAmorvaneEntry([] { BoardGameView::Open(); });
    // The debug encounter bench plays the game's own lines on the board game's stage.
    DebugServices::EncounterPreview().Set(std::make_shared<BoardGameEncounterPreview>());
    // A watched rewarded video pays one of the board game's loot boxes.
    VideoAds::LootBoxes().Set(std::make_shared<VideoAdLootBoxes>(managers));
    BoardGameView::Pages().Set(std::make_shared<BoardGamePages>());
}

void BoardGameWiring::Launch(const LaunchOptions& options) {
    BoardGamePlayView::SetFixedSeed(options.boardGameSeed);
    if (options.boardGameAutoplay)
        BoardGameAutoplay::Arm(options.boardGameSeed.value_or(0));
}

} // namespace Talvorin
