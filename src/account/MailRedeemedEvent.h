#pragma once
// "mail_redeemed": a mail's consume on the backend, with its totals, or the error that ended it.

#include "core/analytics/CustomAnalytic.h"

#include <cstdint>
#include <string_view>

namespace Talvorin {

class MailRedeemedEvent final : public CustomAnalytic {
public:
    // An empty error name is a success.
    MailRedeemedEvent(std::string_view title, std::string_view containerInstanceId, std::string_view containerName,
                      std::uint32_t coins, std::uint32_t keys, std::string_view errorName)
        : CustomAnalytic("mail_redeemed") {
        AddAttribute("content_id", containerInstanceId);
        AddAttribute("content_name", containerName);
        AddAttribute("notif_name", title);
        AddAttribute("error_message", errorName);
        AddMetric("player_coins", static_cast<std::int64_t>(coins));
        AddMetric("player_keys", static_cast<std::int64_t>(keys));
    }
};

} // namespace Talvorin
