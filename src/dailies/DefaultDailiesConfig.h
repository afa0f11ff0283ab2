#pragma once

#include "dailies/IDailiesMenuConfig.h"

namespace Talvorin {

// Before the first login, and whenever title data holds no usable order.
class DefaultDailiesConfig final : public IDailiesMenuConfig {
public:
    std::vector<DailiesButtonTypes> ButtonOrder() const override {
        return {DailiesButtonTypes::Amorvane, DailiesButtonTypes::Tarot, DailiesButtonTypes::WheelOfFortune};
    }
    std::vector<std::shared_ptr<const ICommunityItem>> CommunityItems() const override { return {}; }
};

} // namespace Talvorin
