/*
 * Turns JSON into board, rules and effect data and reports problems as text, where an empty string
 * means success. A Reader keeps the first error it meets while reading goes on, so the entry
 * points check it at the end instead of after each field. Boards and rules are built in a local
 * object and moved to the caller only without an error, so a failed read leaves the caller's
 * object as it was. The text versions parse first and then use the same readers.
 */
#include "boardgame/BoardGameAssetReader.h"

#include <limits>

namespace Talvorin {

namespace {

struct Reader {
    std::string error;

    // Later failures are usually dropped in favour of the first one. Returning false lets a reader
    // fail and return in a single statement.
    bool Fail(std::string why) {
        if (error.empty()) {
            error = std::move(why);
        }
        return false;
    }
    // An absent key leaves out at the value it already had, which is how defaults survive, and is
    // an error only when required.
    bool Int(const JsonValue& obj, const char* key, std::int32_t& out, bool required = false) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return !required || Fail(std::string("missing \"") + key + "\"");
        }
        // The type test must come first, since get throws on a string. A value written as 3.0 is
        // refused as not whole, and 2147483648 as one above the 32-bit maximum.
        if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            return Fail(std::string("\"") + key + "\" is not a whole 32-bit number");
        }
        out = it->get<std::int32_t>();
        return true;
    }
    bool Float(const JsonValue& obj, const char* key, float& out) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        if (!it->is_number()) {
            return Fail(std::string("\"") + key + "\" is not a number");
        }
        out = it->get<float>();
        return true;
    }
    bool Bool(const JsonValue& obj, const char* key, bool& out) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return true;
        }
        if (!it->is_boolean()) {
            return Fail(std::string("\"") + key + "\" is not true or false");
        }
        out = it->get<bool>();
        return true;
    }
    // Accepts an enumerator's name or its number. A number counts only if the value it casts to
    // has a name.
    template <class E>
    bool EnumValue(const JsonValue& value, const char* key, E& out) {
        if (value.is_string()) {
            if (Runtime::TryParseEnum(value.get<std::string>(), out)) {
                return true;
            }
        } else if (value.is_number_integer()) {
            auto candidate = static_cast<E>(value.get<std::int64_t>());
            if (Runtime::GetEnumInfo<E>().NameOf(candidate)) {
                out = candidate;
                return true;
            }
        }
        return Fail(std::string("\"") + key + "\" is not a known value: " + value.dump());
    }
    template <class E>
    bool Enum(const JsonValue& obj, const char* key, E& out) {
        auto it = obj.find(key);
        return it == obj.end() || EnumValue(*it, key, out);
    }
    // Returns null both for an absent key and for a value of the wrong type; only the second sets
    // error.
    const JsonValue* Array(const JsonValue& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return nullptr;
        }
        if (!it->is_array()) {
            Fail(std::string("\"") + key + "\" is not an array");
            return nullptr;
        }
        return &*it;
    }

    // Calls itself for nested effects, so "type" is required at every depth. Results of the single
    // reads are ignored because error remembers a failure, and the return value therefore also
    // covers errors from before this effect.
    bool Effect(const JsonValue& json, BoardGameEffectData& e) {
        if (!json.is_object()) {
            return Fail("an effect is not an object");
        }
        Int(json, "type", e.type, true);
        Int(json, "weight", e.weight);
        Enum(json, "referenceEntity", e.referenceEntity);
        Int(json, "amount", e.amount);
        Int(json, "minAmount", e.minAmount);
        Int(json, "maxAmount", e.maxAmount);
        Bool(json, "pickRandomCharacter", e.pickRandomCharacter);
        Bool(json, "shuffleOptionOrder", e.shuffleOptionOrder);
        if (const JsonValue* children = Array(json, "effects")) {
            for (const auto& child : *children) {
                // The child is read in place. The reference to it stays valid because the nested
                // call only grows the child's own list.
                e.effects.emplace_back();
                Effect(child, e.effects.back());
            }
        }
        return error.empty();
    }
};

std::string Parse(std::string_view text, JsonValue& json) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is
    // tested next. The returned words are a fragment that the callers complete, as in "the board
    // is not a JSON object".
    json = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    return json.is_discarded() || !json.is_object() ? "not a JSON object" : std::string();
}

} // namespace

// Writes straight into the caller's effect, so after an error it may be partly filled.
std::string BoardGameAssetReader::ReadEffect(const JsonValue& json, BoardGameEffectData& effect) {
    Reader r;
    r.Effect(json, effect);
    return r.error;
}

std::string BoardGameAssetReader::ReadBoard(const JsonValue& json, BoardGameBoardAsset& board) {
    Reader r;
    BoardGameBoardAsset read;
    const JsonValue* nodes = json.is_object() ? r.Array(json, "nodes") : nullptr;
    if (!nodes) {
        // An empty error here means the key is absent or json is not an object; otherwise "nodes"
        // had the wrong type.
        return r.error.empty() ? "the board has no \"nodes\"" : r.error;
    }
    for (const auto& n : *nodes) {
        if (!n.is_object()) {
            return "a node is not an object";
        }
        BoardGameBoardAsset::Node node;
        r.Enum(n, "nodeType", node.nodeType);
        r.Enum(n, "nodePlace", node.nodePlace);
        r.Enum(n, "spawnType", node.spawnType);
        r.Enum(n, "nightPlace", node.nightPlace);
        r.Float(n, "x", node.x);
        r.Float(n, "y", node.y);
        if (const JsonValue* links = r.Array(n, "neighbours")) {
            for (const auto& link : *links) {
                // Links are indexes into the whole array, so a node may link to one that is read
                // later. With 3 nodes, 0 to 2 are accepted and 3 is refused.
                if (!link.is_number_integer() || link.get<std::int64_t>() < 0 ||
                    link.get<std::int64_t>() >= static_cast<std::int64_t>(nodes->size())) {
                    // The current node is not stored yet, so the number of stored nodes is its own
                    // index.
                    return "node " + std::to_string(read.nodes.size()) + " links to no node: " + link.dump();
                }
                node.neighbours.push_back(link.get<std::int32_t>());
            }
        }
        read.nodes.push_back(std::move(node));
    }
    if (!r.error.empty()) {
        return r.error;
    }
    board = std::move(read);
    return {};
}

std::string BoardGameAssetReader::ReadRules(const JsonValue& json, BoardGameRules& rules) {
    if (!json.is_object()) {
        return "the rules are not an object";
    }
    Reader r;
    BoardGameRules read;
    // These four have to be present; the other rules keep their defaults when absent.
    r.Int(json, "rounds", read.rounds, true);
    r.Int(json, "winHearts", read.winHearts, true);
    r.Int(json, "maxMovePlayer", read.maxMovePlayer, true);
    r.Int(json, "maxMoveNPC", read.maxMoveNPC, true);
    r.Int(json, "nightStartRound", read.nightStartRound);
    r.Int(json, "maxSquarePopulationNPC", read.maxSquarePopulationNPC);
    if (const JsonValue* order = r.Array(json, "turnOrder")) {
        for (const auto& role : *order) {
            read.turnOrder.emplace_back();
            // Array elements have no key of their own, so the name passed here only serves the
            // error message.
            r.EnumValue(role, "turnOrder", read.turnOrder.back());
        }
    }
    if (const JsonValue* powerUps = r.Array(json, "availablePowerups")) {
        for (const auto& p : *powerUps) {
            if (!p.is_object()) {
                return "a power-up is not an object";
            }
            BoardGamePowerUp powerUp;
            r.Enum(p, "type", powerUp.type);
            if (auto it = p.find("effect"); it != p.end()) {
                r.Effect(*it, powerUp.effect);
            }
            // A "CoinPurchaseId" or "icon" that is not a string is passed over without an error,
            // unlike the fields read through r.
            if (auto it = p.find("CoinPurchaseId"); it != p.end() && it->is_string()) {
                powerUp.CoinPurchaseId = it->get<std::string>();
            }
            if (auto it = p.find("icon"); it != p.end() && it->is_string()) {
                powerUp.icon = it->get<std::string>();
            }
            read.availablePowerups.push_back(std::move(powerUp));
        }
    }
    // Each key is paired with the field it fills. The effects are optional, but one that is
    // present must be a valid effect with a "type".
    for (auto [key, data] : {std::pair{"bumpEffectData", &read.bumpEffectData},
                             std::pair{"bumpEffectNightData", &read.bumpEffectNightData},
                             std::pair{"bumpEffectSivvelData", &read.bumpEffectSivvelData}}) {
        if (auto it = json.find(key); it != json.end()) {
            r.Effect(*it, *data);
        }
    }
    if (!r.error.empty()) {
        return r.error;
    }
    rules = std::move(read);
    return {};
}

std::string BoardGameAssetReader::ReadBoardText(std::string_view text, BoardGameBoardAsset& board) {
    JsonValue json;
    std::string error = Parse(text, json);
    return error.empty() ? ReadBoard(json, board) : "the board is " + error;
}

std::string BoardGameAssetReader::ReadRulesText(std::string_view text, BoardGameRules& rules) {
    JsonValue json;
    std::string error = Parse(text, json);
    return error.empty() ? ReadRules(json, rules) : "the rules are " + error;
}

} // namespace Talvorin
