#pragma once

namespace Talvorin {

// The settings switches as the application manager reads them from the player preferences.
class IApplicationToggles {
public:
    virtual ~IApplicationToggles() = default;
    virtual bool GetSoundToggle() const = 0;
    virtual bool GetMusicToggle() const = 0;
    virtual bool GetAmbienceToggle() const = 0;
    virtual bool GetNotificationToggle() const = 0;
    virtual bool GetPayConfirmToggle() const = 0;
};

} // namespace Talvorin
