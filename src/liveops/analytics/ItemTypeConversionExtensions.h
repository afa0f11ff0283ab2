#pragma once

#include "core/app/ItemType.h"
#include "save/IAPItemType.h"
#include "save/RewardItem.h"

namespace Talvorin {

// The analytics item kind of a reward or currency kind; anything unlisted is None.
class ItemTypeConversionExtensions {
public:
    static ItemType ToItemType(RewardType type);
    static ItemType ToItemType(IAPItemType type);
};

} // namespace Talvorin
