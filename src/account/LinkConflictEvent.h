#pragma once
// "link_conflict": both accounts' summaries and what the player chose.

#include "account/PeekData.h"
#include "backend/LinkAccountActivity.h"
#include "core/analytics/CustomAnalytic.h"

#include <optional>

namespace Talvorin {

class LinkConflictEvent final : public CustomAnalytic {
public:
    // An absent summary stands as an empty one with its error flag set.
    LinkConflictEvent(const std::optional<PeekData>& local, const std::optional<PeekData>& remote,
                      LinkAccountActivity::LoginType login, LinkAccountActivity::ActivityType activity);

    static void Record(const PeekData& local, const PeekData& remote, LinkAccountActivity::LoginType login,
                       LinkAccountActivity::ActivityType activity);
};

} // namespace Talvorin
