/*
 * Turns one gift into an analytics record as it is constructed, with texts stored as attributes
 * and numbers as metrics.
 */
#pragma once
// "mail_gift": one gift of a redeemed mail, as the mail carried it.

#include "core/analytics/CustomAnalytic.h"
#include "core/app/ItemType.h"

#include <cstdint>
#include <string_view>

namespace Talvorin {

class MailGiftEvent final : public CustomAnalytic {
public:
    MailGiftEvent(std::string_view containerInstanceId, ItemType itemType, std::string_view displayName,
                  std::int32_t value, std::uint32_t hash, std::string_view attr1, std::string_view attr2, bool isCheck)
        : CustomAnalytic("mail_gift") {
        AddAttribute("content_id", containerInstanceId);
        AddAttribute("content_type", Runtime::EnumToString(itemType));
        AddAttribute("content_name", displayName);
        AddMetric("quantity", value);
        // The cast keeps the 32 bits but reads them as signed, so a hash above 2147483647 is
        // recorded as negative: 4294967295 becomes -1.
        AddMetric("hash", static_cast<std::int32_t>(hash));
        AddAttribute("attr1", attr1);
        AddAttribute("attr2", attr2);
        AddMetric("is_check", isCheck ? 1 : 0);
    }
};

} // namespace Talvorin
