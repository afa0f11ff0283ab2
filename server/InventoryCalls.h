/*
 * Handlers for the item calls, reached through the names that Register adds. The context is held
 * by reference and must outlive this object; the store is fetched from it when needed.
 */
#pragma once

#include "server/ApiCall.h"

#include <nlohmann/json.hpp>

namespace Server {

class InventoryStore;
class Routes;
class ServiceContext;

// The player's items, the catalogs and coupons.
class InventoryCalls {
public:
    explicit InventoryCalls(ServiceContext& context);
    void Register(Routes& routes);

private:
    InventoryStore& Items();
    nlohmann::json GetUserInventory(ApiCall& call);
    nlohmann::json ConsumeItem(ApiCall& call);
    nlohmann::json GetCatalogItems(ApiCall& call);
    nlohmann::json RedeemCoupon(ApiCall& call);

    ServiceContext& mContext;
};

} // namespace Server
