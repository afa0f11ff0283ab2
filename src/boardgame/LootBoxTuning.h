#pragma once
// The loot-box tuning from title data ("qv_lootbox_tuning"): the boxes with their coin budgets
// and the postcard sets that open each. Read leniently: a missing array is empty, an unknown
// reward kind is dropped, both logged.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/RewardItem.h"

namespace Talvorin {

struct LootBoxItem {
    std::string mName;
    std::int32_t mBudget = 0;
    std::int32_t mMinCoinReward = 0;
    std::vector<RewardType> mValidRewardTypes;
    std::string ToString() const;
};

struct LootBoxMapping {
    std::vector<std::int32_t> mSetIndices;
    std::string mName;
    // The set's number is the last piece of its name after "_", a whole decimal number.
    bool IsInMapping(std::string_view postcardSetName) const;
    static std::optional<std::int32_t> SetNumber(std::string_view postcardSetName);
    std::string ToString() const;
};

class LootBoxTuning {
public:
    static constexpr const char* kTitleDataKey = "qv_lootbox_tuning";

    // None when the text is not a JSON object (logged). Entries that cannot be read as written
    // are read leniently (logged) and set `malformed`.
    static std::optional<LootBoxTuning> FromJson(std::string_view text, bool* malformed = nullptr);
    // The boxes the game ships with.
    static const LootBoxTuning& BuiltIn();
    // The tuning of the title data's text (read again only when the text changes); the built-in
    // one while there is none or it is malformed (logged).
    static const LootBoxTuning& Current(const std::optional<std::string>& titleDataText);

    const LootBoxItem* GetLootBox(std::string_view postcardSetName) const;
    const LootBoxMapping* GetMappingForItem(std::string_view lootBoxItemName) const;
    const LootBoxItem* GetNthItem(int n) const;
    std::string ToString() const;

    std::vector<LootBoxItem> mLootBoxes;
    std::vector<LootBoxMapping> mLootBoxMappings;

private:
    static std::optional<LootBoxTuning> Read(std::string_view text);
};

} // namespace Talvorin
