#pragma once
// The general reward granter and its lookups, shared by the dailies and the board game.

#include <functional>
#include <string>
#include <vector>

#include "core/app/ItemType.h"
#include "core/app/TarotCharacters.h"
#include "save/RewardItem.h"

namespace Talvorin {

class AppSaveFileManager;

namespace RewardUtils {

// The analytics item type of a reward type.
ItemType ToItemType(RewardType type);

// Grants one reward: keys uncapped, no upload request, no analytics (callers do both).
// `callback` runs for coins and keys only, after their banner.
void GiveReward(AppSaveFileManager& appSave, const RewardItem& reward, std::function<void()> callback = {});

// "coins", "keys" and the power-up's member name are the lookup names; other types never match.
const RewardItem* GetRewardItemByName(const std::string& name, const std::vector<RewardItem>& rewards);

TarotCharacters GetCharacterForReading(ReadingType type, Characters character);

// Where power-up rewards go; the board game's wiring installs its record's AddPowerUp. Without
// one a power-up reward is logged and dropped.
using PowerUpGranter = std::function<void(PowerUpType type, std::int32_t amount)>;
void SetPowerUpGranter(PowerUpGranter granter);

} // namespace RewardUtils

} // namespace Talvorin
