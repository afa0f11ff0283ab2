/*
 * Stores owned items, catalog definitions and coupons in three tables. Reads return an empty list
 * when no connection is available; changes run in a callback given to mStore.Write, whose false
 * result makes the whole step count as failed. The tables meet in RedeemCoupon, which looks up a
 * coupon, fills items from the catalog, inserts them through the same InsertItem that GrantItem
 * uses, and marks the coupon used. Catalog items and coupon item lists are kept as JSON text and
 * parsed again on reading.
 */
#include "server/InventoryStore.h"

#include "server/RandomToken.h"
#include "server/Store.h"
#include "server/StoreRows.h"

namespace Server {
namespace {

// Reads by column position, so the SELECT in ListInventory must keep this exact order.
ItemRow ReadItem(const SqliteStatement& s) {
    ItemRow item;
    item.instanceId = s.Text(0);
    item.itemId = s.Text(1);
    item.itemClass = s.Text(2);
    item.catalogVersion = s.Text(3);
    item.displayName = s.Text(4);
    item.customDataJson = s.Text(5);
    item.remainingUses = StoreRows::OptionalInt(s, 6);
    item.purchaseMs = s.Int(7);
    return item;
}

// Fills a blank instance id and blank custom data in the caller's row, so after success the row
// matches what was stored.
bool InsertItem(SqliteConnection& conn, std::int64_t accountId, ItemRow& item) {
    if (item.instanceId.empty())
        item.instanceId = RandomToken::UpperHex(8);
    if (item.customDataJson.empty())
        item.customDataJson = "{}";
    return conn
        .Prepare("INSERT INTO inventory (instance_id, account_id, item_id, item_class, catalog_version, display_name,"
                 " custom_data, remaining_uses, purchase_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .Bind(1, item.instanceId)
        .Bind(2, accountId)
        .Bind(3, item.itemId)
        .Bind(4, item.itemClass)
        .Bind(5, item.catalogVersion)
        .Bind(6, item.displayName)
        .Bind(7, item.customDataJson)
        .Bind(8, item.remainingUses)
        .Bind(9, item.purchaseMs)
        .Run();
}

} // namespace

// NULL carries meaning in two places: remaining_uses is NULL for an item without a use count, and
// redeemed_ms is NULL until a coupon is used. Deleting an account removes its items where SQLite's
// foreign keys are enabled.
const char* const InventoryStore::kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS inventory (
  instance_id TEXT PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  item_id TEXT NOT NULL,
  item_class TEXT NOT NULL DEFAULT '',
  catalog_version TEXT NOT NULL DEFAULT '',
  display_name TEXT NOT NULL DEFAULT '',
  custom_data TEXT NOT NULL DEFAULT '{}',
  remaining_uses INTEGER,
  purchase_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS inventory_account ON inventory(account_id);
CREATE TABLE IF NOT EXISTS catalog_items (
  catalog_version TEXT NOT NULL, item_id TEXT NOT NULL, item TEXT NOT NULL,
  PRIMARY KEY (catalog_version, item_id));
CREATE TABLE IF NOT EXISTS coupons (
  code TEXT PRIMARY KEY,
  catalog_version TEXT NOT NULL,
  item_ids TEXT NOT NULL,
  redeemed_by INTEGER,
  redeemed_ms INTEGER);
)SQL";

std::vector<ItemRow> InventoryStore::ListInventory(std::int64_t accountId) {
    std::vector<ItemRow> rows;
    auto conn = mStore.Read();
    if (!conn)
        return rows;
    // rowid settles ties: items granted by one coupon share a purchase time and would otherwise
    // have no fixed order.
    auto& s = conn->Prepare(
        "SELECT instance_id, item_id, item_class, catalog_version, display_name, custom_data, remaining_uses,"
        " purchase_ms FROM inventory WHERE account_id = ?1 ORDER BY purchase_ms, rowid");
    s.Bind(1, accountId);
    while (s.Step())
        rows.push_back(ReadItem(s));
    s.Reset();
    return rows;
}

std::optional<ItemRow> InventoryStore::GrantItem(std::int64_t accountId, const ItemRow& item) {
    // InsertItem writes into its row, so it works on a copy; the copy is returned to show the
    // generated id.
    ItemRow row = item;
    if (!mStore.Write([&](SqliteConnection& conn) { return InsertItem(conn, accountId, row); }))
        return std::nullopt;
    return row;
}

// `count` must be 1 or more, as a negative one would raise the uses. The account is part of the
// lookup, so another player's instance id ends as NotFound.
ConsumeResult InventoryStore::ConsumeItem(std::int64_t accountId, const std::string& instanceId, std::int64_t count) {
    ConsumeResult result;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        auto& s = conn.Prepare("SELECT remaining_uses FROM inventory WHERE account_id = ?1 AND instance_id = ?2");
        s.Bind(1, accountId).Bind(2, instanceId);
        // No row and a failed query both stop here; only the failure makes the write report false.
        // The default outcome, NotFound, stands either way.
        if (!s.Step())
            return !s.Failed();
        const std::optional<std::int64_t> uses = StoreRows::OptionalInt(s, 0);
        s.Reset();
        result.instanceId = instanceId;
        // An item without a use count cannot be consumed. Asking for more than is left takes
        // nothing: with 2 uses and a count of 3, the row stays at 2.
        if (!uses || *uses < count) {
            result.outcome = ConsumeOutcome::NoRemainingUses;
            return true;
        }
        result.remainingUses = *uses - count;
        result.outcome = ConsumeOutcome::Consumed;
        // The last use removes the item. From 5 uses, a count of 2 stores 3, while a count of 5
        // leaves 0 and deletes the row.
        if (result.remainingUses == 0)
            return conn.Prepare("DELETE FROM inventory WHERE instance_id = ?1").Bind(1, instanceId).Run();
        return conn.Prepare("UPDATE inventory SET remaining_uses = ?2 WHERE instance_id = ?1")
            .Bind(1, instanceId)
            .Bind(2, result.remainingUses)
            .Run();
    });
    // The callback may have set Consumed before its last statement failed, so the outcome is taken
    // back.
    if (!ok)
        result.outcome = ConsumeOutcome::NotFound;
    return result;
}

// `item` must be a JSON object, since value() throws on other kinds. Putting the same id into the
// same catalog version again replaces the definition.
bool InventoryStore::PutCatalogItem(const std::string& catalogVersion, const nlohmann::json& item) {
    return mStore.Write([&](SqliteConnection& conn) {
        return conn
            .Prepare("INSERT INTO catalog_items (catalog_version, item_id, item) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (catalog_version, item_id) DO UPDATE SET item = excluded.item")
            .Bind(1, catalogVersion)
            .Bind(2, item.value("ItemId", std::string()))
            .Bind(3, item.dump())
            .Run();
    });
}

std::vector<nlohmann::json> InventoryStore::ListCatalog(const std::string& catalogVersion) {
    std::vector<nlohmann::json> items;
    auto conn = mStore.Read();
    if (!conn)
        return items;
    auto& s = conn->Prepare("SELECT item FROM catalog_items WHERE catalog_version = ?1 ORDER BY item_id");
    s.Bind(1, catalogVersion);
    while (s.Step()) {
        // Parsing without exceptions gives a discarded value for broken text; that row is left out
        // and the rest of the catalog is still listed.
        auto item = nlohmann::json::parse(s.Text(0), nullptr, false);
        if (item.is_object())
            items.push_back(std::move(item));
    }
    s.Reset();
    return items;
}

bool InventoryStore::PutCoupon(const std::string& code, const std::string& catalogVersion,
                               const std::vector<std::string>& itemIds) {
    return mStore.Write([&](SqliteConnection& conn) {
        // On an existing code only the catalog and item list change. The redeemed columns are not
        // touched, so a used coupon stays used.
        return conn
            .Prepare("INSERT INTO coupons (code, catalog_version, item_ids) VALUES (?1, ?2, ?3)"
                     " ON CONFLICT (code) DO UPDATE SET catalog_version = excluded.catalog_version,"
                     " item_ids = excluded.item_ids")
            .Bind(1, code)
            .Bind(2, catalogVersion)
            .Bind(3, nlohmann::json(itemIds).dump())
            .Run();
    });
}

// Checks the coupon, grants its items and marks it used inside one write callback, so the check
// and the mark belong to the same step. `granted` is appended to on success and should come in
// empty.
CouponOutcome InventoryStore::RedeemCoupon(std::int64_t accountId, const std::string& code,
                                           const std::string& catalogVersion, std::int64_t nowMs,
                                           std::vector<ItemRow>& granted) {
    CouponOutcome outcome = CouponOutcome::NotFound;
    const bool ok = mStore.Write([&](SqliteConnection& conn) {
        auto& s = conn.Prepare("SELECT item_ids, redeemed_ms FROM coupons WHERE code = ?1 AND catalog_version = ?2");
        s.Bind(1, code).Bind(2, catalogVersion);
        if (!s.Step())
            return !s.Failed();
        const std::string itemIdsText = s.Text(0);
        // The time alone decides whether the coupon is spent; redeemed_by is only recorded.
        const bool used = !s.IsNull(1);
        s.Reset();
        if (used) {
            outcome = CouponOutcome::AlreadyRedeemed;
            return true;
        }
        const auto itemIds = nlohmann::json::parse(itemIdsText, nullptr, false);
        // A broken item list ends as NotFound with the coupon still unused, because nothing has
        // been written yet.
        if (!itemIds.is_array())
            return true;
        for (const auto& id : itemIds) {
            if (!id.is_string())
                continue;
            ItemRow item;
            item.itemId = id.get<std::string>();
            item.catalogVersion = catalogVersion;
            item.purchaseMs = nowMs;
            auto& cat = conn.Prepare("SELECT item FROM catalog_items WHERE catalog_version = ?1 AND item_id = ?2");
            cat.Bind(1, catalogVersion).Bind(2, item.itemId);
            // An id that the catalog lacks is still granted, with an empty name and class.
            // remainingUses stays unset in both cases.
            if (cat.Step()) {
                const auto def = nlohmann::json::parse(cat.Text(0), nullptr, false);
                if (def.is_object()) {
                    item.displayName = def.value("DisplayName", std::string());
                    item.itemClass = def.value("ItemClass", std::string());
                }
            }
            // The next round prepares the same SQL again, so the lookup is finished before moving
            // on.
            cat.Reset();
            if (!InsertItem(conn, accountId, item))
                return false;
            // Added after the insert because InsertItem has by then filled in the instance id.
            granted.push_back(item);
        }
        outcome = CouponOutcome::Redeemed;
        return conn.Prepare("UPDATE coupons SET redeemed_by = ?2, redeemed_ms = ?3 WHERE code = ?1")
            .Bind(1, code)
            .Bind(2, accountId)
            .Bind(3, nowMs)
            .Run();
    });
    if (!ok) {
        // Items pushed before the failing statement must not be reported as granted.
        granted.clear();
        return CouponOutcome::NotFound;
    }
    return outcome;
}

} // namespace Server
