#pragma once

namespace Talvorin {

// The notification manager's push registration, as the settings switch drives it.
class IPushRegistration {
public:
    virtual ~IPushRegistration() = default;
    // A registration under way: the switch leaves the stored setting alone meanwhile.
    virtual bool RegisterPending() const = 0;
    // On registers for push messages (or re-registers the known token), off unregisters.
    virtual void EnableNotifications(bool on) = 0;
};

} // namespace Talvorin
