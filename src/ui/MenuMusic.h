#pragma once

namespace Talvorin {

// The music around things that bring their own sound (full-screen videos, video ads).
class MenuMusic {
public:
    static void Stop();
    // The main-menu theme again, only while the main menu is the current screen.
    static void PlayMainMenuTheme();
};

} // namespace Talvorin
