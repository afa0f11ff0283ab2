#pragma once

#include <string>

#include "save/IAPItemType.h"

namespace Talvorin {

// One feedback banner: `Coins` selects the coin banner, anything else the key banner.
struct QueuedFeebackInfo {
    std::string mText;
    IAPItemType mType = IAPItemType::None;
};

} // namespace Talvorin
