/*
 * Subscribes to three application events and starts the block for the ones whose flag is set. The
 * flags are read when an event fires, so a change made while listening takes effect.
 */
#include "narrative/handlers/ApplicationState.h"

#include "engine/core/Application.h"

namespace Tessel {

void ApplicationState::OnEnable() {
    mListening.Add(Engine::Application::focusChanged().Listen([this](bool focused) {
        // The argument picks the flag: true tests focusGained, false tests focusLost.
        if (focused ? focusGained : focusLost)
            ExecuteBlock();
    }));
    mListening.Add(Engine::Application::pausing().Listen([this](bool paused) {
        if (paused ? pause : resume)
            ExecuteBlock();
    }));
    mListening.Add(Engine::Application::quitting().Listen([this] {
        if (quit)
            ExecuteBlock();
    }));
}

void ApplicationState::Stop() { mListening.Dispose(); }

} // namespace Tessel
