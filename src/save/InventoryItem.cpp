/*
 * Converts between a flowchart variable and its saved item, and prints the item. SetFromTessel
 * lets the variable decide the item's type, while AssignToTessel lets the variable's kind decide
 * and writes only when the item's type suits it.
 */
#include "save/InventoryItem.h"

#include "runtime/Format.h"

namespace Talvorin {

std::string InventoryItem::ToString() const {
    return Runtime::Format("Name:{0} Type: {1} IntValue:{2} FloatValue: {3} StringValue: {4}", mName,
                           Runtime::EnumToString(mType), mValue, mFloatValue, mStrValue);
}

void InventoryItem::SetFromTessel(const TesselVariable& variable) {
    // Only the value member of the matching type is written; the other value members keep what
    // they held.
    switch (variable.kind) {
    case TesselVariable::Kind::Integer:
        mType = InventoryItemType::Integer;
        mValue = variable.intValue;
        break;
    case TesselVariable::Kind::Boolean:
        mType = InventoryItemType::Integer;
        // Stored as 1 or 0 and read back as mValue > 0, so true returns as true.
        mValue = variable.boolValue ? 1 : 0;
        break;
    case TesselVariable::Kind::String:
        mType = InventoryItemType::String;
        mStrValue = variable.stringValue;
        break;
    case TesselVariable::Kind::Float:
        mType = InventoryItemType::Float;
        mFloatValue = variable.floatValue;
        break;
    // Type and value stay as they were, though the name below is still taken over.
    case TesselVariable::Kind::Other: break;
    }
    mName = variable.key;
}

// On a mismatch the variable is left untouched. An item of type None suits no kind, so it gives
// false throughout.
bool InventoryItem::AssignToTessel(TesselVariable& variable) const {
    switch (variable.kind) {
    case TesselVariable::Kind::Integer:
        if (mType == InventoryItemType::Integer) {
            variable.intValue = mValue;
            return true;
        }
        return false;
    case TesselVariable::Kind::Boolean:
        if (mType == InventoryItemType::Integer) {
            variable.boolValue = mValue > 0;
            return true;
        }
        return false;
    case TesselVariable::Kind::Float:
        if (mType == InventoryItemType::Float) {
            variable.floatValue = mFloatValue;
            return true;
        }
        return false;
    case TesselVariable::Kind::String:
        if (mType == InventoryItemType::String) {
            variable.stringValue = mStrValue;
            return true;
        }
        return false;
    case TesselVariable::Kind::Other: return false;
    }
    return false;
}

} // namespace Talvorin
