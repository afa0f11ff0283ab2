#pragma once
// The offer to buy a power-up the player has none of: one for the price of quantity 1 of its
// product, five for the price of quantity 5. A price the table lacks hides that button; with
// neither price there is no offer at all. A purchase goes through the coin-spending flow and
// adds to the saved stock.

#include <cstdint>
#include <functional>
#include <optional>

#include "boardgame/BoardGamePlayer.h"

namespace Talvorin {

class QVSessionData;
struct CoinPurchaseData;

class BoardGamePowerUpOffer {
public:
    static constexpr std::int32_t kPackSize = 5;

    struct Prices {
        std::optional<std::int32_t> single;
        std::optional<std::int32_t> pack;
        bool Any() const { return single || pack; }
    };

    static Prices PricesOf(const CoinPurchaseData* table, const BoardGamePowerUp& data);
    // False (logged) when nothing can be offered; `onBought` receives how many were bought.
    static bool ShowPowerupPurchaseDialog(BoardGamePlayer::PowerUp& powerUp, QVSessionData& session,
                                          std::function<void(std::int32_t)> onBought = {});
    // The purchase itself, once paid: the stock grows and the play's statistics count it.
    static void Grant(BoardGamePlayer::PowerUp& powerUp, QVSessionData& session, std::int32_t amount);
};

} // namespace Talvorin
