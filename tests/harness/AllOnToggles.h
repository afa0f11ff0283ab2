#pragma once
// Every player toggle on, as a fresh install has them.

#include "core/seams/IApplicationToggles.h"

namespace Testing {

class AllOnToggles final : public Talvorin::IApplicationToggles {
public:
    bool GetSoundToggle() const override { return true; }
    bool GetMusicToggle() const override { return true; }
    bool GetAmbienceToggle() const override { return true; }
    bool GetNotificationToggle() const override { return true; }
    bool GetPayConfirmToggle() const override { return true; }
};

} // namespace Testing
