/*
 * Maps reward kinds and purchased currency kinds to the item kinds used in analytics, one switch
 * for each source enum.
 */
#include "liveops/analytics/ItemTypeConversionExtensions.h"

namespace Talvorin {

ItemType ItemTypeConversionExtensions::ToItemType(RewardType type) {
    switch (type) {
    case RewardType::Coin: return ItemType::Coin;
    case RewardType::Key: return ItemType::Key;
    case RewardType::Trinket: return ItemType::Trinket;
    case RewardType::Reading: return ItemType::TarotReading;
    case RewardType::BoardGamePowerUp: return ItemType::PowerUp;
    // These two leave the switch and share the final return with any value outside the listed
    // cases.
    case RewardType::None:
    case RewardType::Unknown: break;
    }
    return ItemType::None;
}

ItemType ItemTypeConversionExtensions::ToItemType(IAPItemType type) {
    switch (type) {
    case IAPItemType::Coins: return ItemType::Coin;
    case IAPItemType::Keys: return ItemType::Key;
    case IAPItemType::None: break;
    }
    return ItemType::None;
}

} // namespace Talvorin
