/*
 * Answers the inventory, catalog and coupon calls by reading the request fields, asking
 * InventoryStore and shaping the result as JSON. Register ties call names to the handlers, each
 * with Auth::Session, and the player is taken from call.accountId. Refusals leave as thrown
 * ApiError values, into which the store's outcome enums are translated here.
 */
#include "server/InventoryCalls.h"

#include "server/ApiError.h"
#include "server/ApiJson.h"
#include "server/InventoryStore.h"
#include "server/Routes.h"
#include "server/ServiceContext.h"
#include "server/Store.h"

namespace Server {
namespace {

// Counted in bytes: a code of 128 is looked up, while one of 129 is answered as not found without
// reaching the store.
constexpr std::size_t kMaxCouponLength = 128;
constexpr const char* kDefaultCatalog = "RewardItems";

} // namespace

InventoryCalls::InventoryCalls(ServiceContext& context) : mContext(context) {}

void InventoryCalls::Register(Routes& routes) {
    // The routes are given `this`, so this object must live as long as they can dispatch calls.
    routes.AddCall("GetUserInventory", Auth::Session, this, &InventoryCalls::GetUserInventory);
    routes.AddCall("ConsumeItem", Auth::Session, this, &InventoryCalls::ConsumeItem);
    routes.AddCall("GetCatalogItems", Auth::Session, this, &InventoryCalls::GetCatalogItems);
    routes.AddCall("RedeemCoupon", Auth::Session, this, &InventoryCalls::RedeemCoupon);
}

InventoryStore& InventoryCalls::Items() { return mContext.GetStore().Inventory(); }

nlohmann::json InventoryCalls::GetUserInventory(ApiCall& call) {
    return {{"Inventory", ApiJson::Inventory(Items().ListInventory(call.accountId))},
            {"VirtualCurrency", nlohmann::json::object()},
            {"VirtualCurrencyRechargeTimes", nlohmann::json::object()}};
}

nlohmann::json InventoryCalls::ConsumeItem(ApiCall& call) {
    const std::string instanceId = call.in.RequiredString("ItemInstanceId");
    const auto count = call.in.OptionalInt("ConsumeCount");
    // A missing count is refused like 0 or a negative one; there is no default of 1. The store
    // relies on this, as it subtracts the count without checking its sign.
    if (!count || *count < 1)
        throw ApiError::InvalidParam("ConsumeCount", "The ConsumeCount field must be 1 or more.");
    const auto result = Items().ConsumeItem(call.accountId, instanceId, *count);
    switch (result.outcome) {
    case ConsumeOutcome::Consumed:
        return {{"ItemInstanceId", result.instanceId}, {"RemainingUses", result.remainingUses}};
    case ConsumeOutcome::NoRemainingUses:
        throw ApiError::FromCode(ErrorCode::NoRemainingUses, "The item has not enough uses left");
    // Leaves the switch for the throw below, so each path returns or throws. The store also
    // reports a failed write as NotFound, which gives the client the same error.
    case ConsumeOutcome::NotFound: break;
    }
    throw ApiError::FromCode(ErrorCode::ItemNotFound, "No such item in the player's inventory");
}

nlohmann::json InventoryCalls::GetCatalogItems(ApiCall& call) {
    const std::string version = call.in.OptionalString("CatalogVersion").value_or(kDefaultCatalog);
    return {{"Catalog", Items().ListCatalog(version)}};
}

nlohmann::json InventoryCalls::RedeemCoupon(ApiCall& call) {
    const std::string code = call.in.RequiredString("CouponCode");
    const std::string catalog = call.in.OptionalString("CatalogVersion").value_or(kDefaultCatalog);
    std::vector<ItemRow> granted;
    const auto outcome = code.size() > kMaxCouponLength
                             ? CouponOutcome::NotFound
                             : Items().RedeemCoupon(call.accountId, code, catalog, call.nowMs, granted);
    if (outcome == CouponOutcome::NotFound)
        throw ApiError::FromCode(ErrorCode::CouponCodeNotFound, "Coupon code not found");
    if (outcome == CouponOutcome::AlreadyRedeemed)
        throw ApiError::FromCode(ErrorCode::CouponAlreadyRedeemed, "Coupon code already redeemed");
    // The granted rows carry the instance ids the store generated, so the client can use them in
    // ConsumeItem at once.
    return {{"GrantedItems", ApiJson::Inventory(granted)}};
}

} // namespace Server
