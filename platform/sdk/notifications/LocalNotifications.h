#pragma once
// Stand-in for the device's local notifications. What is scheduled is kept in the data
// folder's "notifications.json"; one that falls due while the game runs is shown through the
// desktop's notification service when there is a window and the service answers, else logged.

#include <array>
#include <string>

#include "runtime/DateTime.h"

namespace Notifications {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct LocalNotification {
    std::string channel;
    std::string title;
    std::string text;
    std::string icon;
    std::array<float, 4> color{1, 1, 1, 1};
    Runtime::DateTime fireTimeUtc;
};

class LocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    static void RegisterChannel(const NotificationChannel& channel);
    // The entry's index in the file.
    static int Schedule(const LocalNotification& notification);
    // Every scheduled and shown notification goes, shown ones are closed.
    static void CancelAll();
    static std::string FilePath();
};

} // namespace Notifications
