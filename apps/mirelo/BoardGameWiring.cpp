#include "BoardGameWiring.h"

#include "SaveLayerManagers.h"
#include "dailies/RewardUtils.h"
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
    // PENDING(narr): the play screen's stage and name dialog; PENDING(acct): the refill after
    // the login load (BoardGameDailyPlays::UpdateBoardGameExtraPlays).
}

} // namespace Talvorin
