#pragma once
// One story variable saved for the chapter in progress. Booleans are kept as Integer 0 or 1.

#include <cstdint>
#include <string>

#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/TesselVariable.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

struct InventoryItem {
    enum class InventoryItemType : std::int32_t { None = -1, Integer = 0, Float = 1, String = 2 };
    RUNTIME_NESTED_ENUM(InventoryItemType, None, Integer, Float, String)

    std::string mName;
    InventoryItemType mType = InventoryItemType::Integer;
    std::int32_t mValue = 0;
    std::string mStrValue;
    float mFloatValue = 0;
    MIRELO_FIELDS(mName, mType, mValue, mStrValue, mFloatValue)

    InventoryItem() = default;
    InventoryItem(std::string name, std::int32_t value) : mName(std::move(name)), mValue(value) {}
    InventoryItem(std::string name, float value)
        : mName(std::move(name)), mType(InventoryItemType::Float), mFloatValue(value) {}
    InventoryItem(std::string name, std::string value)
        : mName(std::move(name)), mType(InventoryItemType::String), mStrValue(std::move(value)) {}

    void AssignValue(const InventoryItem& other) {
        mType = other.mType;
        mValue = other.mValue;
        mFloatValue = other.mFloatValue;
        mStrValue = other.mStrValue;
    }
    // Takes the variable's key and, for the four known kinds, its value.
    void SetFromTessel(const TesselVariable& variable);
    // Writes the value when the kinds suit each other; true when written.
    bool AssignToTessel(TesselVariable& variable) const;
    bool Compare(const InventoryItem& other) const {
        return mName == other.mName && mType == other.mType && mValue == other.mValue &&
               mFloatValue == other.mFloatValue && mStrValue == other.mStrValue;
    }
    std::string ToString() const;
};

MIRELO_TOLERANT_ENUM(InventoryItem::InventoryItemType, InventoryItem::InventoryItemType::None)

} // namespace Talvorin
