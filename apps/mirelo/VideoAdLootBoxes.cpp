/*
 * Turns a reward name into a loot box, rolls its contents and grants them to the app record. The
 * tuning is fetched from title data in each step and not kept. Roll finds the item again by the
 * box's name and takes the budget from the tuning, not from the box passed in.
 */
#include "VideoAdLootBoxes.h"

#include "SaveLayerManagers.h"
#include "account/TitleData.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameRewardGrant.h"
#include "boardgame/LootBoxTuning.h"
#include "boardgame/LootUtils.h"
#include "dailies/DailiesContent.h"
#include "engine/core/Random.h"
#include "foundation/Logger.h"
#include "ui/UIHost.h"

namespace Talvorin {

namespace {

// Null means title data holds no such record; callers treat that as having no box.
const LootBoxTuning* TitleDataTuning() {
    const auto text = TitleData::RecordText(TitleData::QV_LOOT_TUNING_KEY);
    return text ? &LootBoxTuning::Current(text) : nullptr;
}

const LootBoxItem* Item(const LootBoxTuning& tuning, const std::string& name) {
    for (const auto& item : tuning.mLootBoxes) {
        if (item.mName == name)
            return &item;
    }
    return nullptr;
}

} // namespace

// The box carries the item's own name, which is what Roll later searches for.
std::optional<VideoAdLootBox> VideoAdLootBoxes::GetLootBox(const std::string& rewardName) {
    const LootBoxTuning* tuning = TitleDataTuning();
    const LootBoxItem* item = tuning ? tuning->GetLootBox(rewardName) : nullptr;
    if (!item)
        return std::nullopt;
    return VideoAdLootBox{item->mName, item->mBudget};
}

std::vector<RewardItem> VideoAdLootBoxes::Roll(const VideoAdLootBox& box) {
    const LootBoxTuning* tuning = TitleDataTuning();
    const LootBoxItem* item = tuning ? Item(*tuning, box.mName) : nullptr;
    const CoinPurchaseData* prices = UIHost::Get()->CoinData();
    // Both the item and the coin prices are needed; without either the roll is empty.
    if (!item || !prices) {
        Logger::LogError("VideoAdLootBoxes: no tuning or price table for \"" + box.mName + "\"; nothing rolled");
        return {};
    }
    DailiesContent content;
    content.Load();
    // The roll gets a generator of its own, seeded by one draw from the engine's.
    BoardGameRandom random(static_cast<std::uint32_t>(Engine::Random::Range(0, 0x7fffffff)));
    return LootUtils::GenerateLootBoxRewardsWithData(*prices, content.trinkets.trinkets, item->mBudget,
                                                     item->mMinCoinReward, item->mValidRewardTypes, random);
}

void VideoAdLootBoxes::Grant(const std::vector<RewardItem>& rewards) {
    AppSaveFileManager* app = mManagers ? mManagers->AppSaveFileMan() : nullptr;
    if (!app) {
        Logger::LogError("VideoAdLootBoxes: no app record; the rewards are not granted");
        return;
    }
    BoardGameRewardGrant::GiveAll(*app, rewards, AppView::VideoAd);
}

std::string VideoAdLootBoxes::Describe(const std::vector<RewardItem>& rewards) {
    return LootUtils::BuildRewardDescriptionString(rewards);
}

} // namespace Talvorin
