#pragma once
// The local-notification manager as the wallet uses it.

#include <string>

#include "runtime/TimeSpan.h"

namespace Talvorin {

class NotificationImplBase {
public:
    virtual ~NotificationImplBase() = default;
    // Fires `delay` after local now; nothing for a delay of zero or less or with notifications off.
    virtual void SendNotification(Runtime::TimeSpan delay, const std::string& title, const std::string& ticker,
                                  const std::string& message) = 0;
    virtual void ClearLocalNotifications() = 0;
};

} // namespace Talvorin
