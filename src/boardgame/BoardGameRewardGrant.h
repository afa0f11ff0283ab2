#pragma once
// Board-game rewards into the player's records: power-ups into the board game's record, the
// rest through the dailies' reward rules, each with its "got_reward" event.

#include <vector>

#include "core/app/AppView.h"
#include "save/RewardItem.h"

namespace Talvorin {

class AppSaveFileManager;

class BoardGameRewardGrant {
public:
    static void Give(AppSaveFileManager& manager, const RewardItem& reward, AppView where);
    // All of them at once, then one upload request of the app record.
    static void GiveAll(AppSaveFileManager& manager, const std::vector<RewardItem>& rewards, AppView where);
};

} // namespace Talvorin
