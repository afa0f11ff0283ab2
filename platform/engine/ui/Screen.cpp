/*
 * Reads the size from the canvas on each call, while density and the full-screen wish live in
 * file-level variables that the registered reset callback clears.
 */
#include "engine/ui/Screen.h"

#include "engine/core/ResetRegistry.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace Engine {

namespace {
float gDpi = 0;
bool gFullScreen = false;
ResetRegistration gReset{"Engine.Screen", [] {
                             gDpi = 0;
                             gFullScreen = false;
                         }};
} // namespace

int Screen::width() { return static_cast<int>(std::lround(Canvas::ScreenSize().x)); }
int Screen::height() { return static_cast<int>(std::lround(Canvas::ScreenSize().y)); }
float Screen::dpi() { return gDpi; }
// Zero, negative and NaN input all become 0, so callers test one value.
void Screen::SetDpi(float dpi) { gDpi = dpi > 0 ? dpi : 0; }
bool Screen::fullScreen() { return gFullScreen; }
void Screen::SetFullScreen(bool on) { gFullScreen = on; }

} // namespace Engine
