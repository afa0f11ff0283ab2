#pragma once
// One purchasable thing of the price table: its product id and a price per quantity.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "ui/CoinPurchaseType.h"

namespace Talvorin {

struct CoinPurchaseItem {
    struct Bundle {
        std::int32_t quantity = 0;
        std::int32_t price = 0; // in the item's currency
        MIRELO_FIELDS(quantity, price)
    };

    std::string productId;
    std::string locKey;
    CoinPurchaseType purchaseType = CoinPurchaseType::None;
    std::vector<Bundle> bundles;
    MIRELO_FIELDS(productId, locKey, purchaseType, bundles)

    // The price of the bundle of exactly that quantity; none (logged) when the table has none,
    // so a caller refuses the purchase instead of charging an invented amount.
    std::optional<std::int32_t> GetPrice(std::int32_t quantity) const;
};

} // namespace Talvorin
