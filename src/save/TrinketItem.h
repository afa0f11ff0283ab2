#pragma once

#include <cstdint>
#include <string>

#include "foundation/Fields.h"

namespace Talvorin {

// One trinket held, with its count (the dailies own what a trinket is).
struct TrinketItem {
    std::string mTrinketName;
    std::int32_t mAmount = 0;
    MIRELO_FIELDS(mTrinketName, mAmount)

    TrinketItem() = default;
    TrinketItem(std::string name, std::int32_t amount) : mTrinketName(std::move(name)), mAmount(amount) {}
    bool Compare(const TrinketItem& other) const {
        return mTrinketName == other.mTrinketName && mAmount == other.mAmount;
    }
    std::string ToString() const { return "Name:" + mTrinketName + " Amount:" + std::to_string(mAmount); }
};

// One special scene unlocked; new until the player views it.
struct SpecialScene {
    std::string mSceneName;
    bool mNew = false;
    MIRELO_FIELDS(mSceneName, mNew)

    SpecialScene() = default;
    SpecialScene(std::string name, bool isNew) : mSceneName(std::move(name)), mNew(isNew) {}
    bool Compare(const SpecialScene& other) const { return mSceneName == other.mSceneName && mNew == other.mNew; }
    std::string ToString() const { return "Name:" + mSceneName + " New:" + (mNew ? "True" : "False"); }
};

} // namespace Talvorin
