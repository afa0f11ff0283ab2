/*
 * Reads loot box tuning from JSON title data and finds the box that belongs to a postcard set.
 * Current is the way in for title data: it keeps the tuning for the latest text and falls back to
 * the built-in boxes when the text is absent or malformed. FromJson clears a per-thread flag, Read
 * and its helpers raise it when they meet bad entries, and FromJson reports it. A lookup goes from
 * the number ending a set name to a mapping, and from the mapping's name to a box.
 */
#include "boardgame/LootBoxTuning.h"

#include <charconv>

#include "foundation/JsonConvert.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// Set by any entry that had to be read other than as written.
thread_local bool tMalformed = false;

// Accepts 0 to 2147483647. A missing key also gives 0 and raises the flag, but is not logged.
std::int32_t WholeNumber(const JsonValue& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        tMalformed = true;
        return 0;
    }
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 ||
        it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
        Logger::LogError(std::string("LootBoxTuning: \"") + key + "\" is not a whole number from 0, read as 0");
        tMalformed = true;
        return 0;
    }
    return it->get<std::int32_t>();
}

// The pointer leads into the parsed document and is valid only while that lives. On null the
// caller skips its loop, which leaves the list empty.
const JsonValue* ArrayOf(const JsonValue& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) {
        Logger::LogError(std::string("LootBoxTuning: no array \"") + key + "\", read as empty");
        tMalformed = true;
        return nullptr;
    }
    return &*it;
}

// A missing or non-string value gives an empty text without raising the flag; Read checks a box's
// name itself.
std::string Text(const JsonValue& obj, const char* key) {
    auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

// Reads what follows the last underscore, or the whole name when there is none: "a_b_12" gives 12,
// "7" gives 7, and "a_" or "a_x1" gives none.
std::optional<std::int32_t> LootBoxMapping::SetNumber(std::string_view name) {
    const std::size_t underscore = name.rfind('_');
    const std::string_view piece = underscore == std::string_view::npos ? name : name.substr(underscore + 1);
    // The digit check also turns down "-3", which from_chars would accept.
    if (piece.empty() || piece.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // Digits alone can still be too large: "a_2147483648" is out of range and gives none.
    if (ec != std::errc() || end != piece.data() + piece.size()) {
        return std::nullopt;
    }
    return number;
}

// Numbers are compared, not text, so "a_01" matches index 1. A name without a number is in no
// mapping.
bool LootBoxMapping::IsInMapping(std::string_view postcardSetName) const {
    auto number = SetNumber(postcardSetName);
    return number && std::find(mSetIndices.begin(), mSetIndices.end(), *number) != mSetIndices.end();
}

std::string LootBoxMapping::ToString() const {
    std::string indices;
    for (std::size_t i = 0; i < mSetIndices.size(); ++i) {
        indices += (i ? "," : "") + std::to_string(mSetIndices[i]);
    }
    return "Start LootBox Mapping\n\tName: " + mName + "\n\tIndices: " + indices;
}

std::string LootBoxItem::ToString() const {
    std::string types;
    for (std::size_t i = 0; i < mValidRewardTypes.size(); ++i) {
        types += (i ? ", " : "") + Runtime::EnumToString(mValidRewardTypes[i]);
    }
    return "Start LootBox Item\n\tName: " + mName + "\n\tBudget: " + std::to_string(mBudget) +
           "\n\tMin Reward: " + std::to_string(mMinCoinReward) + "\n\tReward Types: " + types;
}

std::optional<LootBoxTuning> LootBoxTuning::FromJson(std::string_view text, bool* malformed) {
    tMalformed = false;
    auto tuning = Read(text);
    // A tuning with faults is still returned, with the bad entries dropped or read as 0; the
    // caller decides by this flag whether to use it.
    if (malformed) {
        *malformed = !tuning || tMalformed;
    }
    return tuning;
}

std::optional<LootBoxTuning> LootBoxTuning::Read(std::string_view text) {
    // The last argument turns parse exceptions off, so bad text comes back as a discarded value.
    const JsonValue json = JsonValue::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Logger::LogError("LootBoxTuning: the title data is not a JSON object");
        return std::nullopt;
    }
    LootBoxTuning tuning;
    if (const JsonValue* boxes = ArrayOf(json, "mLootBoxes")) {
        for (const auto& b : *boxes) {
            if (!b.is_object()) {
                Logger::LogError("LootBoxTuning: a loot box is not an object, dropped");
                tMalformed = true;
                continue;
            }
            LootBoxItem item;
            item.mName = Text(b, "mName");
            if (item.mName.empty()) {
                Logger::LogError("LootBoxTuning: a loot box without a name");
                tMalformed = true;
            }
            item.mBudget = WholeNumber(b, "mBudget");
            item.mMinCoinReward = WholeNumber(b, "mMinCoinReward");
            if (const JsonValue* types = ArrayOf(b, "mValidRewardTypes")) {
                for (const auto& t : *types) {
                    RewardType type = RewardType::None;
                    if (t.is_string() && Runtime::TryParseEnum(t.get<std::string>(), type)) {
                        item.mValidRewardTypes.push_back(type);
                    } else {
                        // The flag is left alone here, so a reward type this build does not know
                        // does not make Current turn down the whole tuning.
                        Logger::LogError("LootBoxTuning: unknown reward type dropped: " + t.dump());
                    }
                }
            }
            tuning.mLootBoxes.push_back(std::move(item));
        }
    }
    if (const JsonValue* mappings = ArrayOf(json, "mLootBoxMappings")) {
        for (const auto& m : *mappings) {
            if (!m.is_object()) {
                Logger::LogError("LootBoxTuning: a mapping is not an object, dropped");
                tMalformed = true;
                continue;
            }
            LootBoxMapping mapping;
            mapping.mName = Text(m, "mName");
            if (const JsonValue* indices = ArrayOf(m, "mSetIndices")) {
                for (const auto& i : *indices) {
                    // The range is checked in 64 bits before narrowing, so a large number is
                    // dropped rather than cut down to a different set number.
                    if (i.is_number_integer() && i.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                        i.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
                        mapping.mSetIndices.push_back(i.get<std::int32_t>());
                    } else {
                        Logger::LogError("LootBoxTuning: a set number is not a whole number, dropped: " + i.dump());
                        tMalformed = true;
                    }
                }
            }
            tuning.mLootBoxMappings.push_back(std::move(mapping));
        }
    }
    return tuning;
}

namespace {

// The boxes the game ships with, used until a login brings well-formed title data.
constexpr const char* kBuiltIn =
    R"({"mLootBoxes":[)"
    R"({"mName":"small","mBudget":100,"mMinCoinReward":20,"mValidRewardTypes":["Key","BoardGamePowerUp","Trinket"]},)"
    R"({"mName":"medium","mBudget":150,"mMinCoinReward":30,"mValidRewardTypes":["Key","BoardGamePowerUp","Trinket"]},)"
    R"({"mName":"large","mBudget":200,"mMinCoinReward":40,"mValidRewardTypes":["Key","BoardGamePowerUp","Trinket"]}],)"
    R"("mLootBoxMappings":[{"mSetIndices":[1],"mName":"small"},{"mSetIndices":[2],"mName":"medium"},)"
    R"({"mSetIndices":[3],"mName":"large"}]})";

// An empty text stands for absent title data, so read is needed to tell a cache never filled from
// one filled without title data.
struct Cache {
    std::optional<std::string> text;
    LootBoxTuning tuning;
    bool read = false;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

} // namespace

// Parsed once, on the first call; should the read fail, the tuning is empty rather than missing.
const LootBoxTuning& LootBoxTuning::BuiltIn() {
    static const LootBoxTuning builtIn = Read(kBuiltIn).value_or(LootBoxTuning{});
    return builtIn;
}

// The reference is to the cache itself. A later call with another text replaces its contents, so
// neither the reference nor box pointers taken from it should be kept across calls.
const LootBoxTuning& LootBoxTuning::Current(const std::optional<std::string>& titleDataText) {
    Cache& cache = TheCache();
    if (cache.read && cache.text == titleDataText) {
        return cache.tuning;
    }
    // The text is stored before it is judged, so the same malformed text is parsed and logged
    // once, not on each call.
    cache.read = true;
    cache.text = titleDataText;
    // The fallback goes in first, and only a read without faults replaces it.
    cache.tuning = BuiltIn();
    if (titleDataText) {
        bool malformed = false;
        auto read = FromJson(*titleDataText, &malformed);
        if (read && !malformed) {
            cache.tuning = std::move(*read);
        } else {
            Logger::LogError(std::string("LootBoxTuning: \"") + kTitleDataKey +
                             "\" is malformed; the built-in tuning stays");
        }
    }
    return cache.tuning;
}

// With the built-in tuning, "a_2" gives 2, which is in the mapping "medium", and so the box with
// budget 150. A mapping whose name fits no box is passed over and the search goes on; the first
// full match wins.
const LootBoxItem* LootBoxTuning::GetLootBox(std::string_view postcardSetName) const {
    for (const auto& mapping : mLootBoxMappings) {
        if (!mapping.IsInMapping(postcardSetName)) {
            continue;
        }
        for (const auto& box : mLootBoxes) {
            if (box.mName == mapping.mName) {
                return &box;
            }
        }
    }
    return nullptr;
}

const LootBoxMapping* LootBoxTuning::GetMappingForItem(std::string_view lootBoxItemName) const {
    for (const auto& mapping : mLootBoxMappings) {
        if (mapping.mName == lootBoxItemName) {
            return &mapping;
        }
    }
    return nullptr;
}

// The sign is tested before the cast, since a negative n would turn into a huge index. Any n
// outside the list gives null.
const LootBoxItem* LootBoxTuning::GetNthItem(int n) const {
    return n >= 0 && n < static_cast<int>(mLootBoxes.size()) ? &mLootBoxes[static_cast<std::size_t>(n)] : nullptr;
}

std::string LootBoxTuning::ToString() const {
    std::string text = "Loot Box Items(" + std::to_string(mLootBoxes.size()) + "):\n";
    for (const auto& b : mLootBoxes) {
        text += b.ToString() + "\n";
    }
    text += "\nLoot Box Mappings(" + std::to_string(mLootBoxMappings.size()) + "):\n";
    for (const auto& m : mLootBoxMappings) {
        text += m.ToString() + "\n";
    }
    return text;
}

} // namespace Talvorin
