#pragma once

#include <cstdint>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

// "server_notif_link_click": a link pressed in a popup (a dialog, a news item, a community tile).
class ServerNotificationLinkClick : public CustomAnalytic {
public:
    ServerNotificationLinkClick(std::string_view popupId, std::int32_t linkIndex, std::string_view linkName,
                                std::string_view attr1, std::string_view context)
        : CustomAnalytic("server_notif_link_click") {
        AddMetric("item_index", linkIndex);
        AddAttribute("link_name", linkName);
        AddAttribute("content_id", popupId);
        AddAttribute("attr1", attr1);
        AddAttribute("attr2", context);
    }
};

} // namespace Talvorin
