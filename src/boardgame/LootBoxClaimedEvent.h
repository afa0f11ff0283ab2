#pragma once
// "lootbox_claimed_event": which loot box was claimed, as "<set or placement>_<box name>".

#include <string>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

class LootBoxClaimedEvent : public CustomAnalytic {
public:
    static constexpr const char* kEventName = "lootbox_claimed_event";
    explicit LootBoxClaimedEvent(const std::string& lootBoxId) : CustomAnalytic(kEventName) {
        AddAttribute("content_id", lootBoxId);
    }
    static std::string IdFor(const std::string& setName, const std::string& boxName) { return setName + "_" + boxName; }
};

} // namespace Talvorin
