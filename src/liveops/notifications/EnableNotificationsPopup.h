#pragma once
// The weekly reminder to switch notifications on, for players who have them off.

#include <functional>

#include "engine/core/Task.h"
#include "runtime/TimeSpan.h"
#include "ui/ModalButton.h"

namespace Talvorin {

class EnableNotificationsPopup {
public:
    static constexpr const char* kShownCountKey = "NotificationPopupShownCount";
    static constexpr const char* kLastShownKey = "LastNotificationPopup";
    static constexpr const char* kSuppressKey = "SuppressNotificationPopup";
    static constexpr double weeklyPopupRefreshDuration = 604800.0;

    struct Hooks {
        std::function<int()> prologuePlayCount;
        std::function<Runtime::TimeSpan()> localTimeStamp;
        // Shows the dialog; `onToggle` gets every change of the suppress toggle (shown only when
        // `withToggle`). Completes with the pressed button.
        std::function<Engine::Task<ModalButton>(bool withToggle, std::function<void(bool)> onToggle)> showDialog;
        std::function<void()> turnNotificationsOn;
    };

    explicit EnableNotificationsPopup(Hooks hooks) : mHooks(std::move(hooks)) {}

    // A last-showing text that does not read counts as long ago: the reminder is due.
    bool ActivatePopupNotification();
    static bool getSuppressNotificationPopup();
    Engine::Task<void> TryNotificationPopup();

    // The reminder's modal: title, body, the suppress toggle from the second showing on,
    // "app.turnon" and "app.nothanks".
    static Engine::Task<ModalButton> ShowModal(bool withToggle, std::function<void(bool)> onToggle);

private:
    Hooks mHooks;
};

} // namespace Talvorin
