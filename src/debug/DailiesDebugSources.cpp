/*
 * Puts the daily wheel and the tarot deck behind the interfaces the debug tools use. A draw hands
 * out short Prize records and keeps the full rewards in mLast, and a prize leads back to its
 * reward through its slot, so prizes are valid only until the next draw. Where a manager is
 * missing, the calls return an empty list or -1, or do nothing.
 */
#include "debug/DailiesDebugSources.h"

#include "core/localization/LocalizationManager.h"
#include "dailies/DailiesServices.h"
#include "dailies/DailyFortuneManager.h"
#include "dailies/DailyTarotManager.h"
#include "save/AppSaveFileManager.h"

namespace Talvorin {

std::vector<IDailyFortuneDebug::Prize> DailyFortuneDebug::Drawn(int trinketCount) {
    // Cleared before the checks, so a draw that fails leaves no older rewards for GetRewardIndex
    // or GiveReward to use.
    mLast.clear();
    const auto& managers = DailiesServices::Get();
    if (!managers.fortune)
        return {};
    const WheelData* wheel = managers.fortune->GetRandomWheel(trinketCount);
    if (!wheel)
        return {};
    mLast = managers.fortune->GetRewardList(*wheel);
    std::vector<Prize> prizes;
    for (std::size_t i = 0; i < mLast.size(); ++i) {
        const RewardItem& reward = mLast[i].rewardItem;
        // A reward without an id is listed under its name. The last value is the slot, the
        // reward's position in mLast.
        prizes.push_back({reward.id.empty() ? reward.name : reward.id, reward.rewardType == RewardType::Coin,
                          reward.rewardType == RewardType::Trinket, reward.amount, i});
    }
    return prizes;
}

std::vector<IDailyFortuneDebug::Prize> DailyFortuneDebug::DrawWheelCopy() {
    const auto& managers = DailiesServices::Get();
    return Drawn(managers.appSave ? managers.appSave->GetTrinketsUnlocked() : 0);
}

int DailyFortuneDebug::GetRewardIndex(bool freeSpin, const std::vector<Prize>& prizes) {
    const auto& managers = DailiesServices::Get();
    // Only the sizes are compared, and the choice is made from mLast, so the caller must pass the
    // list of the latest draw.
    if (!managers.fortune || prizes.size() != mLast.size() || mLast.empty())
        return -1;
    return managers.fortune->GetRewardIndex(freeSpin, mLast);
}

std::vector<IDailyFortuneDebug::Prize> DailyFortuneDebug::RandomWheelPrizes(int trinketCount) {
    return Drawn(trinketCount);
}

void DailyFortuneDebug::GiveReward(const Prize& prize) {
    const auto& managers = DailiesServices::Get();
    if (managers.appSave && prize.slot < mLast.size())
        managers.appSave->GiveRewardItem(mLast[prize.slot].rewardItem);
}

std::vector<ITarotDeckSource::Card> TarotDeckDebug::Cards() {
    DailiesServices::EnsureContent();
    const auto* tarot = DailiesServices::Get().tarot;
    const TarotDataManager* content = tarot ? tarot->Content() : nullptr;
    if (!content || content->decks.empty())
        return {};
    auto* localization = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown, so the deck can still be browsed.
    auto text = [localization](const std::string& key) {
        return localization ? localization->GetText(key, DataBase::Cards) : key;
    };
    std::vector<Card> cards;
    for (const auto& card : content->decks.front().deck.Cards)
        cards.push_back(
            {card.sprite, text(card.CardLocKey), text(card.GetReading(false)), text(card.GetReading(true))});
    return cards;
}

} // namespace Talvorin
