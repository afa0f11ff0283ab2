#pragma once
// The hub's configuration of one login: the parsed "dailies_button_order" and the community
// entries of that login's configuration.

#include <optional>
#include <string_view>

#include "dailies/IDailiesMenuConfig.h"

namespace Talvorin {

class DailiesConfig final : public IDailiesMenuConfig {
public:
    DailiesConfig(std::vector<DailiesButtonTypes> buttonTypeOrder,
                  std::vector<std::shared_ptr<const ICommunityItem>> communityItems)
        : mOrder(std::move(buttonTypeOrder)), mItems(std::move(communityItems)) {}

    std::vector<DailiesButtonTypes> ButtonOrder() const override { return mOrder; }
    std::vector<std::shared_ptr<const ICommunityItem>> CommunityItems() const override { return mItems; }

    // The title-data value: a JSON array of exact group names. Null or an empty array: the
    // default order. Anything else that is not such an array fails (none).
    static std::optional<std::vector<DailiesButtonTypes>> ParseButtonOrder(std::string_view json);

    // The configuration the hub reads at each set-up: the default one until the game's wiring
    // installs the one that reads the login's title data.
    static std::shared_ptr<const IDailiesMenuConfig> Current();
    static void SetCurrent(std::shared_ptr<const IDailiesMenuConfig> config);

private:
    std::vector<DailiesButtonTypes> mOrder;
    std::vector<std::shared_ptr<const ICommunityItem>> mItems;
};

} // namespace Talvorin
