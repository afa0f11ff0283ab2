#pragma once
// One typed story variable of the other app's migration record; only the member `type` names
// is meaningful, but all five travel.

#include <cstdint>
#include <optional>
#include <string>

#include "foundation/Fields.h"
#include "runtime/Enum.h"

namespace Talvorin {

struct TransferInventoryItem {
    enum class ItemType : std::int32_t { None = 0, Bool = 1, Float = 2, Int = 3, String = 4 };
    RUNTIME_NESTED_ENUM(ItemType, None, Bool, Float, Int, String)

    ItemType type = ItemType::None;
    bool boolValue = false;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::optional<std::string> stringValue;
    MIRELO_FIELDS(type, boolValue, intValue, floatValue, stringValue)

    void Reset() { *this = TransferInventoryItem{}; }
    // All five members, whatever the type.
    bool operator==(const TransferInventoryItem&) const = default;
    bool Compare(const TransferInventoryItem& other) const { return *this == other; }
    // One line for a differing type, else one for a differing value of the member the type
    // names; empty when neither differs.
    std::string CompareVerbose(const TransferInventoryItem& other) const;
};

} // namespace Talvorin
