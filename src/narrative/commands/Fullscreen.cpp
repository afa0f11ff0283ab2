/*
 * Toggle sets the opposite of the current screen state, while the other two modes set theirs
 * whatever it is; then the command continues.
 */
#include "narrative/commands/Fullscreen.h"

#include "engine/ui/Screen.h"

namespace Tessel {

void Fullscreen::OnEnter() {
    switch (fullscreenMode) {
    case FullscreenMode::Toggle: Engine::Screen::SetFullScreen(!Engine::Screen::fullScreen()); break;
    case FullscreenMode::Fullscreen: Engine::Screen::SetFullScreen(true); break;
    case FullscreenMode::Windowed: Engine::Screen::SetFullScreen(false); break;
    }
    Continue();
}

} // namespace Tessel
