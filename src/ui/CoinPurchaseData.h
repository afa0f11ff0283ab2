#pragma once
// The in-game price table (UIAssetPaths::kCoinPurchaseData).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fields.h"
#include "ui/CoinPurchaseItem.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

struct CoinPurchaseData {
    static constexpr std::string_view kAssetPath = UIAssetPaths::kCoinPurchaseData;

    std::vector<CoinPurchaseItem> CoinPurchaseItems;
    MIRELO_FIELDS(CoinPurchaseItems)

    // None when the text is not a price table (logged).
    static std::optional<CoinPurchaseData> FromJson(const std::string& text);

    // The first item with exactly that product id; none (logged) when there is none.
    const CoinPurchaseItem* GetItemByProductID(std::string_view pid) const;
    std::vector<CoinPurchaseItem> GetItemsBy(CoinPurchaseType cpt) const;
};

} // namespace Talvorin
