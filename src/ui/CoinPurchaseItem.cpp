/*
 * Finds the price of an exact bundle quantity; the first match wins, and an unknown quantity is
 * logged and yields no value.
 */
#include "ui/CoinPurchaseItem.h"

#include "foundation/Logger.h"

namespace Talvorin {

std::optional<std::int32_t> CoinPurchaseItem::GetPrice(std::int32_t quantity) const {
    for (const auto& bundle : bundles) {
        if (bundle.quantity == quantity)
            return bundle.price;
    }
    Logger::LogError("Missing Price For:" + productId + " With Quantity:" + std::to_string(quantity));
    return std::nullopt;
}

} // namespace Talvorin
