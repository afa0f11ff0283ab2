/*
 * Sells a power-up for coins, singly or as a pack. Prices are looked up first, and the same
 * optional prices decide which buttons appear and which presses are honoured. A press starts the
 * coin purchase flow, whose callback runs Grant before it tells the caller. The power-up and the
 * session are captured by address, so both must outlive the open dialog and any purchase it
 * started.
 */
#include "boardgame/BoardGamePowerUpOffer.h"

#include <memory>

#include "boardgame/BoardGamePageText.h"
#include "boardgame/QVSessionData.h"
#include "core/app/UITemplateKit.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"
#include "runtime/Format.h"
#include "ui/CoinPurchaseData.h"
#include "ui/ModalBuilder.h"
#include "ui/PurchaseFlow.h"
#include "ui/UIHost.h"

namespace Talvorin {

// A missing table and an unknown product both give two empty prices. A known product is asked for
// each quantity separately, so one price can be there without the other.
BoardGamePowerUpOffer::Prices BoardGamePowerUpOffer::PricesOf(const CoinPurchaseData* table,
                                                              const BoardGamePowerUp& data) {
    const auto* entry = table ? table->GetItemByProductID(data.CoinPurchaseId) : nullptr;
    if (!entry) {
        return {};
    }
    return {entry->GetPrice(1), entry->GetPrice(kPackSize)};
}

void BoardGamePowerUpOffer::Grant(BoardGamePlayer::PowerUp& powerUp, QVSessionData& session, std::int32_t amount) {
    // Without data there is no type to report, so neither the stock nor the statistics change.
    if (!powerUp.data) {
        return;
    }
    powerUp.Add(amount);
    session.PowerupPurchased(powerUp.data->type, amount);
}

bool BoardGamePowerUpOffer::ShowPowerupPurchaseDialog(BoardGamePlayer::PowerUp& powerUp, QVSessionData& session,
                                                      std::function<void(std::int32_t)> onBought) {
    if (!powerUp.data) {
        return false;
    }
    const Prices prices = PricesOf(UIHost::Get()->CoinData(), *powerUp.data);
    // One price is enough to go on: a product priced only for five shows the pack button alone.
    if (!prices.Any()) {
        Logger::LogError("BoardGamePowerUpOffer: no price for \"" + powerUp.data->CoinPurchaseId +
                         "\"; the power-up is not offered");
        return false;
    }
    const std::string option = BoardGamePageText::BoardGame(powerUp.option);
    const std::string itemId = Runtime::EnumToString(powerUp.data->type);
    // The offer outlives this call; the power-up lives as long as its game.
    BoardGamePlayer::PowerUp* target = &powerUp;
    // The buy lambda is copied into the dialog's callback and its captures again into the
    // purchase's. Sharing the function lets all those copies call the same one.
    auto bought = std::make_shared<std::function<void(std::int32_t)>>(std::move(onBought));
    auto buy = [target, &session, bought, itemId](std::int32_t price, std::int32_t amount, std::string confirm) {
        PurchaseFlow::Start(
            IAPItemType::Coins, price,
            [target, &session, bought, amount] {
                Grant(*target, session, amount);
                // onBought defaults to an empty function, and calling an empty std::function
                // throws.
                if (*bought) {
                    (*bought)(amount);
                }
            },
            AppView::BoardGame, confirm, itemId, ItemType::PowerUp);
    };
    ModalBuilder builder;
    builder.Title(powerUp.title, DataBase::BoardGame).Description(powerUp.description, DataBase::BoardGame);
    if (auto icon = UITemplateKit::LoadSprite(powerUp.data->icon)) {
        builder.DisplayImage(std::move(icon), true);
    }
    if (prices.single) {
        builder.GreenButton0(ButtonType::CoinIcon, "qv.pwrup.buy.buy1", std::to_string(*prices.single),
                             DataBase::BoardGame);
    }
    if (prices.pack) {
        builder.GreenButton1(ButtonType::CoinIcon, "qv.pwrup.buy.buy5", std::to_string(*prices.pack),
                             DataBase::BoardGame);
    }
    // A missing price must not be dereferenced. Its confirmation text stays empty and goes unused,
    // because the callback below tests the price again.
    const std::string single =
        prices.single ? Runtime::Format(BoardGamePageText::BoardGame("payconfirm.powerup"), option, *prices.single)
                      : std::string();
    const std::string pack = prices.pack ? Runtime::Format(BoardGamePageText::BoardGame("payconfirm.powerups"),
                                                           kPackSize, option, *prices.pack)
                                         : std::string();
    // Any button other than the two green ones falls through both tests, and nothing is bought.
    builder.RedButton0("app.cancel").ModalCallback([prices, buy, single, pack](ModalButton pressed) {
        if (pressed == ModalButton::GreenButton0 && prices.single) {
            buy(*prices.single, 1, single);
        } else if (pressed == ModalButton::GreenButton1 && prices.pack) {
            buy(*prices.pack, kPackSize, pack);
        }
    });
    // True says only that an offer was made; a completed purchase is reported through onBought.
    return true;
}

} // namespace Talvorin
