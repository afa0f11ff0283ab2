#pragma once
// The rules of the trinket grid: the next scene to unlock, the unlock rule and its payment,
// the exchange of surplus trinkets for coins, and the new-content flags. Only catalogue
// trinkets count: entries the catalogue does not name (old content, a foreign record) are
// neither counted nor taken.

#include <cstdint>
#include <optional>
#include <vector>

#include "dailies/TrinketListData.h"

namespace Talvorin {

class AppSaveFileManager;
struct AppTuningData;

class TrinketCollection {
public:
    static constexpr const char* kExchangeRewardId = "TrinketExchangeCoins";

    TrinketCollection(AppSaveFileManager& appSave, const TrinketListData& data, const AppTuningData& tuning);
    // The application's tuning, or the defaults before it is read.
    static const AppTuningData& CurrentTuning();

    std::int32_t CatalogueCount(std::size_t catalogueIndex) const;
    std::int32_t CatalogueTotal() const;
    // The next unlock entry: none while the latest unlocked scene is new or all are unlocked.
    std::optional<std::size_t> Target() const;
    bool AllScenesUnlocked() const;
    bool CanUnlockScene(const SpecialSceneUnlockData& entry) const;
    // Unlocks the target when its requirement is met: pays, saves the scene as new, requests
    // an upload and records "scene_unlocked". The catalogue indices paid from, in first-taken
    // order; none when nothing was unlocked.
    std::optional<std::vector<std::size_t>> UnlockTarget();

    // Both take one trinket at a time in passes over the catalogue and stop after a pass that
    // takes nothing, so asking for more than is held cannot hang.
    std::vector<std::size_t> RemoveTrinketDistribution(std::int32_t numTrinkets);
    std::vector<std::size_t> RemoveRandomTrinkets(std::int32_t numTrinkets);

    bool CanExchange() const;
    // Sells the tuning's threshold for its coins, with the upload request and both events;
    // the catalogue indices taken from, none when refused.
    std::optional<std::vector<std::size_t>> Exchange();

    bool ShowBuyTrinketNotification() const;
    bool ShowSellTrinketNotification() const;
    // The "SSP"/"SSI" flags after a cloud load.
    void CheckForNewContent() const;

private:
    void Take(std::size_t catalogueIndex, std::vector<std::size_t>& taken);

    AppSaveFileManager& mAppSave;
    const TrinketListData& mData;
    const AppTuningData& mTuning;
};

} // namespace Talvorin
