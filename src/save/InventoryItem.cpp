#include "save/InventoryItem.h"

#include "runtime/Format.h"

namespace Talvorin {

std::string InventoryItem::ToString() const {
    return Runtime::Format("Name:{0} Type: {1} IntValue:{2} FloatValue: {3} StringValue: {4}", mName,
                           Runtime::EnumToString(mType), mValue, mFloatValue, mStrValue);
}

} // namespace Talvorin
