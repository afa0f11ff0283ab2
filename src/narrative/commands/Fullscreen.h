#pragma once

#include "narrative/Command.h"
#include "runtime/Enum.h"

namespace Tessel {

// Switches the window to full screen, back to a window, or toggles; continues.
class Fullscreen : public Command {
public:
    enum class FullscreenMode { Toggle = 0, Fullscreen = 1, Windowed = 2 };
    RUNTIME_NESTED_ENUM(FullscreenMode, Toggle, Fullscreen, Windowed)
    FullscreenMode fullscreenMode = FullscreenMode::Toggle;

    void OnEnter() override;
};

} // namespace Tessel
