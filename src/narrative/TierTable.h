#pragma once
// A tier table data asset ({"tiers": [...]}): coin prices by pricing tier, or upright/reversed
// point weights by URTierWeight.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Tessel {

struct TierTable {
    static constexpr const char* kPricingTiers = "Assets/appdata/Purchases/PricingTierData.asset";
    static constexpr const char* kPointTiers = "Assets/appdata/Purchases/URPointTierData.asset";

    std::vector<std::int32_t> tiers;

    // -1 for an index outside the table; callers take a negative price as invalid.
    std::int32_t GetCostFromTierIndex(std::int32_t index) const {
        if (index >= 0 && std::size_t(index) < tiers.size())
            return tiers[std::size_t(index)];
        Engine::Debug::LogWarning("Invalid tier index");
        return -1;
    }
};

inline void from_json(const nlohmann::json& json, TierTable& table) { json.at("tiers").get_to(table.tiers); }

} // namespace Tessel
