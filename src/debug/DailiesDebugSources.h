#pragma once
// The daily wheel and the tarot deck as the wheel statistics, the debug spin and the deck
// bench see them, over the run's daily managers (DailiesServices).

#include "core/debug/IDailyFortuneDebug.h"
#include "core/debug/ITarotDeckSource.h"
#include "dailies/WheelData.h"

#include <vector>

namespace Talvorin {

class DailyFortuneDebug final : public IDailyFortuneDebug {
public:
    // A random wheel for the player's trinkets and its prizes: never stored as the player's.
    std::vector<Prize> DrawWheelCopy() override;
    int GetRewardIndex(bool freeSpin, const std::vector<Prize>& prizes) override;
    std::vector<Prize> RandomWheelPrizes(int trinketCount) override;
    void GiveReward(const Prize& prize) override;

private:
    std::vector<Prize> Drawn(int trinketCount);
    std::vector<WeightedRewardItem> mLast; // the prizes drawn last, in full
};

// The first reading type's deck, its texts from the "Cards" table.
class TarotDeckDebug final : public ITarotDeckSource {
public:
    std::vector<Card> Cards() override;
};

} // namespace Talvorin
