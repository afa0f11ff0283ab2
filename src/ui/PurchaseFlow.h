#pragma once
// The one way the player spends coins or keys on an in-game item: balance check, the
// optional confirmation for coins, the spend, the caller's action, a forced upload of the
// app record and the purchase's analytics event.

#include <cstdint>
#include <functional>
#include <string>

#include "core/app/AppView.h"
#include "core/app/ItemType.h"
#include "save/IAPItemType.h"

namespace Talvorin {

class PurchaseFlow {
public:
    static constexpr const char* kDontShowAgain = "Don't show this message again";

    // Keys are never confirmed. An empty `itemID` records no event.
    static void Start(IAPItemType itemType, std::int32_t cost, std::function<void()> onPurchase, AppView fromView,
                      const std::string& payConfirmStr, const std::string& itemID, ItemType analyticsItemType,
                      std::function<void()> onConfirmCancelled = {});

private:
    static std::int32_t GetCurrentAmount(IAPItemType itemType);
    static void SetCurrentAmount(IAPItemType itemType, std::int32_t amount);
    static void PurchaseInternal(IAPItemType itemType, std::int32_t cost, const std::function<void()>& onPurchase,
                                 AppView fromView, const std::string& itemID, ItemType analyticsItemType);
};

} // namespace Talvorin
