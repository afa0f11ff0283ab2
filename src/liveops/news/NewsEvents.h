/*
 * Builds the analytics events for a news popup being shown, a button on it being clicked, and a
 * jump to the store. Each constructor passes the event name to the base class and adds the
 * attributes, so an event is complete once constructed.
 */
#pragma once
// The news popups' analytics events.

#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "core/app/AppView.h"

namespace Talvorin {

class ServerNotificationDialogShown final : public CustomAnalytic {
public:
    ServerNotificationDialogShown(std::string_view popupId, std::string_view title, std::string_view startDate,
                                  std::string_view endDate)
        : CustomAnalytic("server_notif_shown") {
        AddAttribute("content_id", popupId);
        AddAttribute("content_name", title);
        // The generic attr1 carries the start date here, but the notification data in the click
        // event.
        AddAttribute("attr1", startDate);
        AddAttribute("attr2", endDate);
    }
};

class ServerNotificationDialogClick final : public CustomAnalytic {
public:
    ServerNotificationDialogClick(std::string_view popupId, std::string_view buttonId, std::string_view notifName,
                                  std::string_view notifData)
        : CustomAnalytic("server_notif_click") {
        AddAttribute("button_id", buttonId);
        AddAttribute("notif_name", notifName);
        // The same attribute as in the shown event, so clicks can be matched to showings by popup
        // id.
        AddAttribute("content_id", popupId);
        AddAttribute("attr1", notifData);
    }
};

class GotoStoreEvent final : public CustomAnalytic {
public:
    explicit GotoStoreEvent(AppView view) : CustomAnalytic("goto_store") {
        AddAttribute("view", Runtime::EnumToString(view));
    }
};

} // namespace Talvorin
