/*
 * Applies the rules for counting, paying and selling trinkets to the player's save record. It
 * keeps no counts of its own: each question reads the save afresh, so an answer is out of date as
 * soon as something is taken. Target and CanUnlockScene decide whether UnlockTarget may pay, and
 * CanExchange does the same for Exchange. Both actions change the record first, then request a
 * save and record their events. The indices they return let the caller animate the trinkets
 * concerned.
 */
#include "dailies/TrinketCollection.h"

#include "core/app/ApplicationManager.h"

#include <algorithm>

#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/app/AppTuningData.h"
#include "dailies/DailiesRandom.h"
#include "dailies/NewContent.h"
#include "dailies/TrinketEvents.h"
#include "engine/io/PlayerPrefs.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

const AppTuningData& TrinketCollection::CurrentTuning() {
    // Static so that the returned reference stays valid; the constructor stores that reference and
    // does not copy the tuning.
    static const AppTuningData kNoTuning{};
    const auto* app = ApplicationManager::Instance();
    return app && app->AppData() ? *app->AppData() : kNoTuning;
}

TrinketCollection::TrinketCollection(AppSaveFileManager& appSave, const TrinketListData& data,
                                     const AppTuningData& tuning)
    : mAppSave(appSave), mData(data), mTuning(tuning) {}

std::int32_t TrinketCollection::CatalogueCount(std::size_t catalogueIndex) const {
    return catalogueIndex < mData.trinkets.size() ? mAppSave.GetTrinketCount(mData.trinkets[catalogueIndex].id) : 0;
}

std::int32_t TrinketCollection::CatalogueTotal() const {
    std::int32_t total = 0;
    for (std::size_t i = 0; i < mData.trinkets.size(); ++i) {
        // A negative count is treated as zero so that it cannot hide other trinkets: 3, -1 and 2
        // add up to 5, not 4.
        total += std::max(CatalogueCount(i), 0);
    }
    return total;
}

// Scenes unlock strictly in list order, so the number of saved scenes is also the index of the
// next entry: with two saved, entry 2 comes next.
std::optional<std::size_t> TrinketCollection::Target() const {
    const auto& scenes = mAppSave.SpecialScenes();
    if (!scenes.empty() && scenes.back().mNew) {
        return std::nullopt;
    }
    if (scenes.size() >= mData.unlockData.size()) {
        return std::nullopt;
    }
    return scenes.size();
}

bool TrinketCollection::AllScenesUnlocked() const { return mAppSave.SpecialScenes().size() >= mData.unlockData.size(); }

bool TrinketCollection::CanUnlockScene(const SpecialSceneUnlockData& entry) const {
    switch (entry.unlockType) {
    case UnlockType::UnlockByCount: return CatalogueTotal() >= entry.trinketCount;
    // Here the number applies to each catalogue trinket separately, so one that falls short is
    // enough to refuse. In the count rule above it applies to the total, duplicates included.
    case UnlockType::UnlockBySet:
        for (std::size_t i = 0; i < mData.trinkets.size(); ++i) {
            if (CatalogueCount(i) < entry.trinketCount) {
                return false;
            }
        }
        return true;
    }
    return true;
}

void TrinketCollection::Take(std::size_t catalogueIndex, std::vector<std::size_t>& taken) {
    mAppSave.AddTrinket(mData.trinkets[catalogueIndex].id, -1);
    // Lists an index once however many copies are taken from it, and keeps the order of first
    // taking.
    if (std::find(taken.begin(), taken.end(), catalogueIndex) == taken.end()) {
        taken.push_back(catalogueIndex);
    }
}

std::vector<std::size_t> TrinketCollection::RemoveTrinketDistribution(std::int32_t numTrinkets) {
    std::vector<std::size_t> taken;
    std::int32_t left = numTrinkets;
    while (left > 0) {
        bool tookAny = false;
        // One copy from each held trinket per pass spreads the cost: taking 4 from counts 3, 1, 2
        // removes one of each, then one more of the first, and leaves 1, 0, 1.
        for (std::size_t i = 0; i < mData.trinkets.size() && left > 0; ++i) {
            if (CatalogueCount(i) >= 1) {
                Take(i, taken);
                --left;
                tookAny = true;
            }
        }
        if (!tookAny) {
            break;
        }
    }
    return taken;
}

std::vector<std::size_t> TrinketCollection::RemoveRandomTrinkets(std::int32_t numTrinkets) {
    std::vector<std::size_t> taken;
    auto& random = DailiesRandom::Instance().Wheel();
    std::int32_t left = numTrinkets;
    while (left > 0) {
        // A pass may draw no trinket by chance; only a pass with nothing left to take ends it.
        bool anyHeld = false;
        for (std::size_t i = 0; i < mData.trinkets.size() && left > 0; ++i) {
            if (CatalogueCount(i) < 1) {
                continue;
            }
            anyHeld = true;
            // Any draw other than 1 leaves this trinket for a later pass, so the same trinket can
            // be hit several times while another is spared.
            if (random.Range(0, 2) == 1) {
                Take(i, taken);
                --left;
            }
        }
        if (!anyHeld) {
            break;
        }
    }
    return taken;
}

std::optional<std::vector<std::size_t>> TrinketCollection::UnlockTarget() {
    const auto target = Target();
    if (!target || !CanUnlockScene(mData.unlockData[*target])) {
        return std::nullopt;
    }
    const auto& entry = mData.unlockData[*target];
    std::vector<std::size_t> paid;
    if (entry.unlockType == UnlockType::UnlockBySet) {
        for (std::size_t i = 0; i < mData.trinkets.size(); ++i) {
            // Checked before the subtraction, since afterwards a trinket paid down to zero would
            // be missing from the list. No count falls below zero, because the requirement was
            // met: with 2 needed, 3 and 2 become 1 and 0.
            if (CatalogueCount(i) > 0) {
                paid.push_back(i);
            }
            mAppSave.AddTrinket(mData.trinkets[i].id, -entry.trinketCount);
        }
    } else {
        paid = RemoveTrinketDistribution(entry.trinketCount);
    }
    mAppSave.UnlockSpecialScene(entry.id);
    SaveServices::RequestSaveAppData(false);
    SceneUnlockedEvent event(entry.id);
    AnalyticsSystem::RecordEvent(event);
    return paid;
}

bool TrinketCollection::CanExchange() const {
    // A threshold of zero or less switches the exchange off altogether; without that test any
    // total would satisfy it.
    return mTuning.sellTrinketThreshold > 0 && CatalogueTotal() >= mTuning.sellTrinketThreshold;
}

std::optional<std::vector<std::size_t>> TrinketCollection::Exchange() {
    if (!CanExchange()) {
        return std::nullopt;
    }
    // CanExchange has just confirmed that enough are held, so exactly the threshold is removed.
    auto taken = RemoveRandomTrinkets(mTuning.sellTrinketThreshold);
    mAppSave.AddCoins(mTuning.coinExchangeAmt);
    SaveServices::RequestSaveAppData(false);
    TrinketExchangeEvent exchange(mTuning.sellTrinketThreshold, mTuning.coinExchangeAmt);
    AnalyticsSystem::RecordEvent(exchange);
    // The coins are already credited, so the balance before the sale is worked out backwards: 150
    // now with 50 earned reports 100.
    GotRewardEvent reward(kExchangeRewardId, ItemType::Coin, mTuning.coinExchangeAmt, mTuning.sellTrinketThreshold,
                          CurrencyType::Trinkets, mAppSave.Coins() - mTuning.coinExchangeAmt, AppView::Trinket);
    AnalyticsSystem::RecordEvent(reward);
    return taken;
}

bool TrinketCollection::ShowBuyTrinketNotification() const {
    return Engine::PlayerPrefs::GetInt(NewContent::kBuyTrinketNotif, 0) != 1 &&
           CatalogueTotal() >= mTuning.UniqueTrinketsForNotification;
}

bool TrinketCollection::ShowSellTrinketNotification() const {
    const auto& scenes = mAppSave.SpecialScenes();
    return AllScenesUnlocked() && !scenes.empty() && !scenes.back().mNew &&
           Engine::PlayerPrefs::GetInt(NewContent::kSellTrinketNotif, 0) != 1;
}

void TrinketCollection::CheckForNewContent() const {
    using namespace NewContent;
    const auto& scenes = mAppSave.SpecialScenes();
    // First stage: the popup flag has not been written yet. It is marked seen if all scenes are
    // unlocked, made available once the first scene has been viewed, and otherwise left for a
    // later check.
    if (IsNotSet(kSpecialScenePopup)) {
        if (scenes.empty()) {
            return;
        }
        if (AllScenesUnlocked()) {
            SetSeen(kSpecialScenePopup);
            return;
        }
        if (scenes.front().mNew) {
            return;
        }
        SetAvailable(kSpecialScenePopup, 1);
        return;
    }
    // Second stage: goes on only while no scene index is stored, which reads as -1, and the latest
    // scene has been viewed.
    if (Engine::PlayerPrefs::GetInt(kSpecialSceneIndex, -1) != -1 || scenes.empty() || scenes.back().mNew) {
        return;
    }
    const std::int32_t next = mData.GetNextSpecialSceneIndex(scenes.back().mSceneName);
    if (next != END_SCENE_LIST) {
        SetAvailable(kSpecialScenePopup, next);
    }
}

} // namespace Talvorin
