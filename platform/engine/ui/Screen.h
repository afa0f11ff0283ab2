#pragma once
// The canvas-screen that input and overlay canvases use: its size in units (the
// reference resolution unless changed) and its dots per inch in those units, 0 when
// unknown (headless, offscreen), so callers apply their own fallback. Full screen is the
// wanted window state; the window backend follows it, headless and offscreen only keep it.

namespace Engine {

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The window backend reports the display's density, scaled to canvas units.
    static void SetDpi(float dpi);

    static bool fullScreen();
    static void SetFullScreen(bool on);
};

} // namespace Engine
