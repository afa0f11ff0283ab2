#pragma once

#include <memory>
#include <vector>

#include "dailies/DailiesButtonTypes.h"
#include "dailies/ICommunityItem.h"

namespace Talvorin {

// Which groups of the hub show, top first, and the community entries to make buttons for.
class IDailiesMenuConfig {
public:
    virtual ~IDailiesMenuConfig() = default;
    virtual std::vector<DailiesButtonTypes> ButtonOrder() const = 0;
    virtual std::vector<std::shared_ptr<const ICommunityItem>> CommunityItems() const = 0;
};

} // namespace Talvorin
