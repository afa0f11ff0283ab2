#pragma once
// The one record every feature uses to describe something handed to the player: check-in
// and wheel prizes, trinkets of the collection, board-game rewards.

#include <cstdint>
#include <string>

#include "core/app/Characters.h"
#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/ReadingType.h"

namespace Talvorin {

enum class RewardType : std::int32_t {
    None = 0,
    Coin = 1,
    Key = 2,
    Trinket = 3,
    Reading = 4,
    BoardGamePowerUp = 5,
    Unknown = 6
};
RUNTIME_ENUM(RewardType, None, Coin, Key, Trinket, Reading, BoardGamePowerUp, Unknown)

// The board game's power-up kinds, as a reward names them.
enum class PowerUpType : std::int32_t { None = -1, Move1Space = 0, Move2Space = 1, SummonNPC = 2 };
RUNTIME_ENUM(PowerUpType, None, Move1Space, Move2Space, SummonNPC)

// The reward's icon in the font's "rewards" sprite sheet.
enum class SpriteRewardsIndex : std::int32_t {
    MoveOneSpace = 0,
    MoveTwoSpace = 1,
    SummonNPC = 2,
    Key = 3,
    Coin = 4,
    NoSprite = 5
};
RUNTIME_ENUM(SpriteRewardsIndex, MoveOneSpace, MoveTwoSpace, SummonNPC, Key, Coin, NoSprite)

struct RewardItem {
    std::string id; // trinket name of a trinket reward
    RewardType rewardType = RewardType::None;
    std::string titleLocKey;
    std::string descLocKey;
    std::string sprite;      // asset path, empty for none
    std::string wheelSprite; // asset path, empty for none
    Characters character = Characters::None;
    ReadingType tarotReadingType = ReadingType::None;
    PowerUpType powerupType = PowerUpType::None;
    SpriteRewardsIndex fontSpriteIndex = SpriteRewardsIndex::MoveOneSpace;
    std::int32_t amount = 0;
    bool active = true;
    std::string name; // the asset's own name, shown by ToString
    MIRELO_FIELDS(id, rewardType, titleLocKey, descLocKey, sprite, wheelSprite, character, tarotReadingType,
                  powerupType, fontSpriteIndex, amount, active, name)

    RewardItem() = default;
    RewardItem(RewardType type, std::int32_t count, std::string rewardId)
        : id(std::move(rewardId)), rewardType(type), amount(count) {}

    void Init(const RewardItem& other);
    // Highest type first (a comparison for sorting).
    static bool SortByRewardType(const RewardItem& lhs, const RewardItem& rhs) {
        return static_cast<std::int32_t>(rhs.rewardType) < static_cast<std::int32_t>(lhs.rewardType);
    }
    // Alike field by field; a sprite on one side only counts as a difference.
    bool CompareTo(const RewardItem& other) const;
    std::string ToString() const;
};

} // namespace Talvorin
