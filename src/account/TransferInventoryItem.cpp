/*
 * Describes how two typed values differ, looking at the type first and then only at the member
 * that type selects. Two Int items with equal intValue but different stringValue therefore give
 * empty text here, although operator== calls them unequal.
 */
#include "account/TransferInventoryItem.h"

#include "runtime/Number.h"

namespace Talvorin {

namespace {

std::string ValueText(const TransferInventoryItem& item) {
    switch (item.type) {
    case TransferInventoryItem::ItemType::Bool: return Runtime::Number::ToString(item.boolValue);
    case TransferInventoryItem::ItemType::Float: return Runtime::Number::ToString(item.floatValue);
    case TransferInventoryItem::ItemType::Int: return std::to_string(item.intValue);
    case TransferInventoryItem::ItemType::String: return item.stringValue.value_or("");
    case TransferInventoryItem::ItemType::None: break;
    }
    return "";
}

// Reads only a's type, so the caller must first make sure that both types match, as CompareVerbose
// does. Two None items count as equal, whatever their members hold.
bool SameValue(const TransferInventoryItem& a, const TransferInventoryItem& b) {
    switch (a.type) {
    case TransferInventoryItem::ItemType::Bool: return a.boolValue == b.boolValue;
    case TransferInventoryItem::ItemType::Float: return a.floatValue == b.floatValue;
    case TransferInventoryItem::ItemType::Int: return a.intValue == b.intValue;
    case TransferInventoryItem::ItemType::String: return a.stringValue == b.stringValue;
    case TransferInventoryItem::ItemType::None: break;
    }
    return true;
}

} // namespace

std::string TransferInventoryItem::CompareVerbose(const TransferInventoryItem& other) const {
    if (type != other.type)
        return "[Type] Mine:" + Runtime::EnumToString(type) + " Other:" + Runtime::EnumToString(other.type) + "\n";
    if (!SameValue(*this, other))
        return "[Value] Mine:" + ValueText(*this) + " Other:" + ValueText(other) + "\n";
    return "";
}

} // namespace Talvorin
