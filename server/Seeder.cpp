/*
 * Fills a store from one JSON document, or loads just its title data from a file. Apply works
 * through the sections in a fixed order with the accounts last, and SeedAccount handles one
 * account at a time, adding its line to a report shared by the whole run. Missing sections count
 * as empty. An error that is reported ends the run at once, and nothing here undoes what earlier
 * steps stored.
 */
#include "server/Seeder.h"

#include "server/AccountStore.h"
#include "server/ContentStore.h"
#include "server/EventStore.h"
#include "server/InventoryStore.h"
#include "server/PlayerDataStore.h"
#include "server/Store.h"
#include "server/TimeText.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Server {
namespace {

using nlohmann::json;

// Text is taken bare and other values as JSON: "5" and 5 both give 5, and {"a":1} stays {"a":1}.
std::string TextOf(const json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// A value that is not an object gives an empty map, which Apply and SeedAccount take as nothing to
// store.
std::map<std::string, std::string> TextMap(const json& object) {
    std::map<std::string, std::string> out;
    if (object.is_object())
        for (const auto& [key, value] : object.items())
            out.emplace(key, TextOf(value));
    return out;
}

// The order of the add calls matters: SeedAccount looks accounts up in this order and creates a
// new one from the first pair. A member may be one text or an array, and values that are not text
// are skipped. {"customIds": ["a", "b"], "google": "g"} gives custom a, custom b, google g.
std::vector<std::pair<std::string, std::string>> IdentitiesOf(const json& account) {
    std::vector<std::pair<std::string, std::string>> ids;
    const auto add = [&](const char* member, const char* kind) {
        const auto it = account.find(member);
        if (it == account.end())
            return;
        if (it->is_string())
            ids.emplace_back(kind, it->get<std::string>());
        if (it->is_array())
            for (const auto& v : *it)
                if (v.is_string())
                    ids.emplace_back(kind, v.get<std::string>());
    };
    add("androidDeviceIds", "android");
    add("customIds", "custom");
    add("google", "google");
    add("facebook", "facebook");
    add("apple", "apple");
    return ids;
}

// Finds or creates the account, then writes its data onto it. The report entry is added only at
// the end, so an account that fails part way is not in it.
bool SeedAccount(Store& store, const json& spec, std::int64_t nowMs, json& report, std::string& error) {
    const auto ids = IdentitiesOf(spec);
    // Identities are the only way a later run finds the account again, and ids.front() below needs
    // at least one.
    if (ids.empty()) {
        error = "a seeded account needs at least one identity";
        return false;
    }
    std::optional<std::int64_t> accountId;
    // The first identity already known decides the account; those after it are not looked up.
    for (const auto& [kind, value] : ids)
        if (!accountId)
            accountId = store.Accounts().FindAccountByIdentity(kind, store.Accounts().IdentityHash(kind, value));
    if (!accountId) {
        const auto created = store.Accounts().CreateAccount(
            ids.front().first, store.Accounts().IdentityHash(ids.front().first, ids.front().second), nowMs);
        if (!created) {
            error = "cannot create a seeded account";
            return false;
        }
        accountId = created->id;
    }
    // Covers the identity that found or created the account too, so an account known by one
    // identity is offered all the others in the spec.
    for (const auto& [kind, value] : ids)
        store.Accounts().LinkIdentity(*accountId, kind, store.Accounts().IdentityHash(kind, value), true, false, nowMs);
    if (spec.contains("displayName"))
        store.Accounts().SetDisplayName(*accountId, TextOf(spec["displayName"]));

    const std::pair<const char*, DataScope> scopes[] = {{"userData", DataScope::User},
                                                        {"readOnlyData", DataScope::ReadOnly},
                                                        {"publisherData", DataScope::Publisher},
                                                        {"publisherReadOnlyData", DataScope::PublisherReadOnly}};
    for (const auto& [member, scope] : scopes) {
        // An absent member becomes an empty map, and the write is skipped.
        const auto data = TextMap(spec.value(member, json::object()));
        if (!data.empty() && !store.PlayerData().UpdateData(*accountId, scope, data, {}, "Private", nowMs)) {
            error = std::string("cannot store ") + member;
            return false;
        }
    }
    std::vector<StatisticRow> stats;
    // Kept in a variable because items() only refers to its object: called on a temporary, it
    // would dangle before the loop began.
    const json statistics = spec.value("statistics", json::object());
    // Only whole numbers count: 12 is taken, 12.5 and "12" are skipped.
    for (const auto& [name, value] : statistics.items())
        if (value.is_number_integer())
            stats.push_back({name, value.get<std::int64_t>(), 0});
    if (!stats.empty())
        store.PlayerData().UpdateStatistics(*accountId, stats);
    for (const auto& title : spec.value("otherTitles", json::array()))
        if (title.is_string())
            store.Accounts().AddOtherTitle(*accountId, title.get<std::string>());
    for (const auto& segment : spec.value("segments", json::array()))
        if (segment.is_string())
            store.PlayerData().AddSegmentMember(segment.get<std::string>(), *accountId);

    // A mail is an inventory item whose custom data "ref" names the read-only entry holding its body.
    // Seeding again does not add a second item for a ref the inventory still holds.
    std::vector<std::string> heldRefs;
    for (const auto& held : store.Inventory().ListInventory(*accountId)) {
        // With exceptions off, broken JSON yields a discarded value; is_object() is then false and
        // the item is passed over.
        const auto custom = json::parse(held.customDataJson, nullptr, false);
        if (custom.is_object() && custom.contains("ref") && custom["ref"].is_string())
            heldRefs.push_back(custom["ref"].get<std::string>());
    }
    for (const auto& mail : spec.value("mail", json::array())) {
        if (!mail.is_object() || !mail.contains("ref") || !mail["ref"].is_string()) {
            error = "each mail needs a \"ref\"";
            return false;
        }
        const std::string ref = mail["ref"].get<std::string>();
        // The body is written before the check for a held item, so seeding again with a changed
        // body still updates the text of a mail the player already has.
        if (mail.contains("body") &&
            !store.PlayerData().UpdateData(*accountId, DataScope::ReadOnly, {{ref, TextOf(mail["body"])}}, {},
                                           "Private", nowMs)) {
            error = "cannot store a mail body";
            return false;
        }
        if (std::find(heldRefs.begin(), heldRefs.end(), ref) != heldRefs.end())
            continue;
        ItemRow item;
        // With only a ref, {"ref": "hello"} becomes item mail.hello of class mail in catalog Mail,
        // with one use.
        item.itemId = mail.value("itemId", "mail." + ref);
        item.itemClass = mail.value("itemClass", std::string("mail"));
        item.catalogVersion = mail.value("catalogVersion", std::string("Mail"));
        item.displayName = mail.value("displayName", std::string());
        item.customDataJson = json{{"ref", ref}}.dump();
        item.remainingUses = mail.value("remainingUses", std::int64_t{1});
        item.purchaseMs = nowMs;
        if (!store.Inventory().GrantItem(*accountId, item)) {
            error = "cannot store a mail item";
            return false;
        }
    }
    const auto account = store.Accounts().GetAccount(*accountId);
    // The key is the spec's own "ref", or the account's id when it has none, so a test can name an
    // account and look up the id it got.
    report[spec.value("ref", account ? account->playFabId : std::string())] = account ? account->playFabId : "";
    return true;
}

} // namespace

// Any subset of sections will do: {} stores nothing and returns {"accounts": {}}. Segments are put
// in before the accounts that may name them as members.
Outcome<json> Seeder::Apply(Store& store, const json& seed, std::int64_t nowMs) {
    std::string error;
    if (!seed.is_object()) {
        return Outcome<json>::Failure("the seed must be a JSON object");
    }
    const auto title = TextMap(seed.value("titleData", json::object()));
    // Without title data no call is made, so this step leaves the stored title data alone.
    if (!title.empty() && !store.Content().SetTitleData(title)) {
        return Outcome<json>::Failure("cannot store title data");
    }
    for (const auto& [key, value] : TextMap(seed.value("publisherData", json::object())))
        store.Content().SetPublisherData(key, value);
    for (const auto& segment : seed.value("segments", json::array())) {
        if (!segment.is_object() || !segment.contains("id") || !segment["id"].is_string()) {
            return Outcome<json>::Failure("each segment needs an \"id\"");
        }
        store.PlayerData().PutSegment({segment["id"].get<std::string>(), segment.value("name", std::string())},
                                      segment.value("rule", json::object()));
    }
    // Maps a catalog version to its items. It has to be a named variable for items(), as with the
    // statistics. Entries without an ItemId are skipped, where a segment without an "id" ends the
    // run.
    const json catalog = seed.value("catalog", json::object());
    for (const auto& [version, items] : catalog.items())
        for (const auto& item : items)
            if (item.is_object() && item.contains("ItemId"))
                store.Inventory().PutCatalogItem(version, item);
    for (const auto& coupon : seed.value("coupons", json::array())) {
        if (!coupon.is_object() || !coupon.contains("code") || !coupon["code"].is_string()) {
            return Outcome<json>::Failure("each coupon needs a \"code\"");
        }
        std::vector<std::string> items;
        // Ids that are not text are dropped, so a coupon can be stored with an empty item list.
        for (const auto& id : coupon.value("items", json::array()))
            if (id.is_string())
                items.push_back(id.get<std::string>());
        store.Inventory().PutCoupon(coupon["code"].get<std::string>(),
                                    coupon.value("catalogVersion", std::string("RewardItems")), items);
    }
    for (const auto& news : seed.value("news", json::array())) {
        if (!news.is_object() || !news.contains("newsId")) {
            return Outcome<json>::Failure("each news item needs a \"newsId\"");
        }
        // When the timestamp yields no time, the news is dated to the moment of seeding. A numeric
        // newsId is accepted too: 7 is stored as "7".
        const auto when = TimeText::ToUnixMs(news.value("timestamp", std::string()));
        store.Content().PutNews({TextOf(news["newsId"]), news.value("title", std::string()),
                                 TextOf(news.value("body", json(""))), when.value_or(nowMs)});
    }
    // The lobby state may be any JSON value and is kept as its JSON text; the message below must
    // be text and is kept without quotes.
    if (seed.contains("lobby"))
        store.Events().SetLobbyState(seed["lobby"].dump());
    if (seed.contains("lobbyAuthMessage")) {
        if (!seed["lobbyAuthMessage"].is_string())
            return Outcome<json>::Failure("\"lobbyAuthMessage\" must be text");
        store.Events().SetLobbyAuthMessage(seed["lobbyAuthMessage"].get<std::string>());
    }
    json accounts = json::object();
    for (const auto& spec : seed.value("accounts", json::array())) {
        if (!spec.is_object())
            return Outcome<json>::Failure("each account must be an object");
        if (!SeedAccount(store, spec, nowMs, accounts, error))
            return Outcome<json>::Failure(error);
    }
    return json{{"accounts", accounts}};
}

// Stricter than Apply: a number is refused here instead of being turned into text. Every value is
// checked before the one store call, so a bad entry leaves the stored title data unchanged.
Outcome<Done> Seeder::LoadTitleData(Store& store, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Outcome<Done>::Failure("cannot read title data " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    // An empty file or broken JSON gives a discarded value and is reported as not being an object.
    const auto data = json::parse(text.str(), nullptr, false);
    if (!data.is_object()) {
        return Outcome<Done>::Failure("title data " + path + " is not a JSON object");
    }
    for (const auto& [key, value] : data.items()) {
        if (!value.is_string()) {
            return Outcome<Done>::Failure("title data " + path + ": the value of " + key + " is not text");
        }
    }
    if (!store.Content().SetTitleData(TextMap(data))) {
        return Outcome<Done>::Failure("cannot store title data");
    }
    return Done{};
}

} // namespace Server
