#pragma once
// What the wheel statistics and the debug spin ask of the daily wheel. The dailies install
// it (DebugServices::DailyFortune); until then there are no wheels.

#include <cstddef>
#include <string>
#include <vector>

namespace Talvorin {

class IDailyFortuneDebug {
public:
    struct Prize {
        std::string id;
        bool coin = false;
        bool trinket = false;
        int amount = 0;
        std::size_t slot = 0; // its place in the list it was drawn in
    };
    virtual ~IDailyFortuneDebug() = default;
    // The prizes of the player's next wheel, drawn as the daily wheel draws them but never
    // stored as the player's wheel.
    virtual std::vector<Prize> DrawWheelCopy() = 0;
    // The weighted landing index among `prizes`; the free-spin or the paid-spin weights.
    virtual int GetRewardIndex(bool freeSpin, const std::vector<Prize>& prizes) = 0;
    // The prizes of a random wheel for that trinket count; empty when there is no wheel.
    virtual std::vector<Prize> RandomWheelPrizes(int trinketCount) = 0;
    // Grants the prize to the player (the wallet's reward grant).
    virtual void GiveReward(const Prize& prize) = 0;
};

} // namespace Talvorin
