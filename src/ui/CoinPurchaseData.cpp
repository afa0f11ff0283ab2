/*
 * Parses the price table and searches it in table order; a failed parse or product lookup is
 * logged and returned as an empty result.
 */
#include "ui/CoinPurchaseData.h"

#include "foundation/Logger.h"
#include "foundation/Serializer.h"

namespace Talvorin {

std::optional<CoinPurchaseData> CoinPurchaseData::FromJson(const std::string& text) {
    // Text can fail by yielding no data or by throwing; both end as an empty optional.
    try {
        auto data = Serializer::Deserialize<CoinPurchaseData>(text);
        if (!data)
            Logger::LogError("Coin purchase data could not be read");
        return data;
    } catch (const std::exception& error) {
        Logger::LogError(std::string("Coin purchase data is not JSON: ") + error.what());
        return std::nullopt;
    }
}

const CoinPurchaseItem* CoinPurchaseData::GetItemByProductID(std::string_view pid) const {
    for (const auto& item : CoinPurchaseItems) {
        if (item.productId == pid)
            return &item;
    }
    Logger::LogError("Product ID not found in coin purchase data");
    return nullptr;
}

std::vector<CoinPurchaseItem> CoinPurchaseData::GetItemsBy(CoinPurchaseType cpt) const {
    std::vector<CoinPurchaseItem> items;
    for (const auto& item : CoinPurchaseItems) {
        if (item.purchaseType == cpt)
            items.push_back(item);
    }
    return items;
}

} // namespace Talvorin
