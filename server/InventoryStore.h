/*
 * Declares the rows and results that pass between the inventory calls and the database, and the
 * store that produces them. Results are plain values, so they stay valid after the store's
 * connection is released.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Server {

class Store;

struct ItemRow {
    std::string instanceId;
    std::string itemId;
    std::string itemClass;
    std::string catalogVersion;
    std::string displayName;
    std::string customDataJson; // object of texts, "{}" when none
    // Unset means the item has no use count, which ConsumeItem answers with NoRemainingUses, not
    // with unlimited use.
    std::optional<std::int64_t> remainingUses;
    std::int64_t purchaseMs = 0;
};

enum class ConsumeOutcome { Consumed, NotFound, NoRemainingUses };
enum class CouponOutcome { Redeemed, NotFound, AlreadyRedeemed };

struct ConsumeResult {
    // Starts at NotFound, so a path that sets nothing reports a missing item.
    ConsumeOutcome outcome = ConsumeOutcome::NotFound;
    std::string instanceId;
    // Meaningful only with Consumed; 0 then means the item was removed.
    std::int64_t remainingUses = 0;
};

// Players' items, the title's catalogs and its single-use coupons.
class InventoryStore {
public:
    static const char* const kSchema;

    explicit InventoryStore(Store& store) : mStore(store) {}

    std::vector<ItemRow> ListInventory(std::int64_t accountId);
    // Returns the row as stored, with its instance id, or nullopt when the write failed.
    std::optional<ItemRow> GrantItem(std::int64_t accountId, const ItemRow& item);
    ConsumeResult ConsumeItem(std::int64_t accountId, const std::string& instanceId, std::int64_t count);
    bool PutCatalogItem(const std::string& catalogVersion, const nlohmann::json& item);
    std::vector<nlohmann::json> ListCatalog(const std::string& catalogVersion);
    bool PutCoupon(const std::string& code, const std::string& catalogVersion, const std::vector<std::string>& itemIds);
    CouponOutcome RedeemCoupon(std::int64_t accountId, const std::string& code, const std::string& catalogVersion,
                               std::int64_t nowMs, std::vector<ItemRow>& granted);

private:
    Store& mStore;
};

} // namespace Server
