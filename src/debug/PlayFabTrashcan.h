#pragma once
// Debug popups that show a backend login or link error as a player would meet it.

#include "engine/core/Task.h"
#include "sdk/playfab/PlayFabError.h"

#include <string>

namespace Talvorin {

class PlayFabTrashcan {
public:
    // Title: the Common text of "(i)DEBUG " + context; body: the error's code name and message.
    // Completes when the player presses OK.
    static Engine::Task<void> DebugPlayFabErrorLinkError(const std::string& context,
                                                         const PlayFab::PlayFabError& error);
    static Engine::Task<void> DebugPlayFabLoginError(const std::string& context, const PlayFab::PlayFabError& error);
};

} // namespace Talvorin
