/*
 * Applies a reward to the save by its type and answers small lookups about rewards. Coins, keys,
 * trinkets and readings go straight to the save manager, while power-ups go to a callback that
 * SetPowerUpGranter stores in shared static state. That callback has to be installed before
 * GiveReward meets a power-up.
 */
#include "dailies/RewardUtils.h"

#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"

namespace Talvorin::RewardUtils {

namespace {

// An empty result marks a type that cannot be looked up by name.
std::string LookupName(const RewardItem& reward) {
    switch (reward.rewardType) {
    case RewardType::Coin: return "coins";
    case RewardType::Key: return "keys";
    case RewardType::BoardGamePowerUp: return Runtime::EnumToString(reward.powerupType);
    default: return {};
    }
}

// The first call creates the granter and registers a reset entry that empties it, so after a reset
// SetPowerUpGranter has to be called again.
PowerUpGranter& Granter() {
    static PowerUpGranter granter;
    static Engine::ResetRegistration reset{"Talvorin.RewardUtils.PowerUpGranter", [] { granter = nullptr; }};
    return granter;
}

} // namespace

void SetPowerUpGranter(PowerUpGranter granter) { Granter() = std::move(granter); }

ItemType ToItemType(RewardType type) {
    switch (type) {
    case RewardType::Coin: return ItemType::Coin;
    case RewardType::Key: return ItemType::Key;
    case RewardType::Trinket: return ItemType::Trinket;
    case RewardType::Reading: return ItemType::TarotReading;
    case RewardType::BoardGamePowerUp: return ItemType::PowerUp;
    default: return ItemType::None;
    }
}

void GiveReward(AppSaveFileManager& appSave, const RewardItem& reward, std::function<void()> callback) {
    switch (reward.rewardType) {
    case RewardType::Coin: appSave.AddCoins(reward.amount, std::move(callback)); break;
    case RewardType::Key: appSave.AddKeys(reward.amount, false, std::move(callback)); break;
    case RewardType::Trinket: appSave.AddTrinket(reward.id, reward.amount); break;
    case RewardType::Reading:
        appSave.AddReading(GetCharacterForReading(reward.tarotReadingType, reward.character), reward.tarotReadingType,
                           reward.amount);
        break;
    case RewardType::BoardGamePowerUp:
        if (Granter()) {
            Granter()(reward.powerupType, reward.amount);
        } else {
            Logger::LogWarning("GiveReward() - no board game to take the power-up " +
                               Runtime::EnumToString(reward.powerupType));
        }
        break;
    default: break;
    }
}

// The first match wins. The pointer refers into the caller's vector, so it is valid only while
// that vector lives and is not changed.
const RewardItem* GetRewardItemByName(const std::string& name, const std::vector<RewardItem>& rewards) {
    for (const auto& reward : rewards) {
        const std::string lookup = LookupName(reward);
        // The empty check keeps a search for "" from matching a trinket or a reading.
        if (!lookup.empty() && lookup == name) {
            return &reward;
        }
    }
    return nullptr;
}

TarotCharacters GetCharacterForReading(ReadingType type, Characters character) {
    switch (type) {
    case ReadingType::ThreeCard: {
        const auto value = static_cast<std::int32_t>(character);
        // Relies on both enums using the same numbers from 1 to 6. A character of value 4 becomes
        // the TarotCharacters member 4, while 0 or 7 gives None. The other reading types have a
        // fixed character and ignore the argument.
        return value >= 1 && value <= 6 ? static_cast<TarotCharacters>(value) : TarotCharacters::None;
    }
    case ReadingType::Love: return TarotCharacters::Kesh;
    case ReadingType::Happiness: return TarotCharacters::Corvan;
    case ReadingType::Success: return TarotCharacters::Vilme;
    default: return TarotCharacters::None;
    }
}

} // namespace Talvorin::RewardUtils
