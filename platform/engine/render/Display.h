#pragma once
// Chooses and runs the display backend: each frame it feeds platform events to the
// input and the application (input phase) and draws every canvas, with the world
// passes below them (render phase). A screenshot run writes the PNG of the frame
// after `screenshotFrames` frames and then asks the application to quit.

#include "engine/render/DisplayBackend.h"

namespace Engine {

class Display {
public:
    // False (logged) when the backend could not start; headless always starts, and a
    // window that cannot open (no display) falls back to headless.
    static bool Start(const DisplayOptions& options);
    // The program's choice: a screenshot file means offscreen (its frame after
    // `frames` frames; negative: the first), else headless or a window.
    static DisplayOptions OptionsFor(bool headless, const std::string& screenshotPath, int frames);
    static void Stop();
    static DisplayBackend* backend();
    // Draws the current frame into `list` (canvases and world passes).
    static void BuildFrame(DrawList& list);
    // Renders one frame offscreen at the given size and returns its pixels, without
    // a running display: for tests and tools.
    static bool RenderOffscreen(int width, int height, ImageData& out);
    // Writes the last presented frame as PNG.
    static bool WriteScreenshot(const std::string& path);
};

} // namespace Engine
