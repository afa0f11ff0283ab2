#pragma once
// The login sequence and the backend session as the title screen uses them.
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Task.h"

#include <functional>
#include <optional>

namespace Talvorin {

class ILoginFlow {
public:
    virtual ~ILoginFlow() = default;
    virtual void LogOut() = 0;
    virtual Engine::Task<std::optional<PlayFab::PlayFabError>>
    InitiateLoginFlow(std::function<void(float)> reportProgress, bool showLoadingBar) = 0;
    // True for the client-side "Scene Changed" error.
    virtual bool IsSceneChangedError(const PlayFab::PlayFabError& error) = 0;
};

} // namespace Talvorin
