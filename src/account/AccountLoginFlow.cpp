/*
 * Forwards each call of the login seam to a static function of the account or backend layer and
 * keeps no state, so callers that hold the interface need not include those classes.
 */
#include "account/AccountLoginFlow.h"

#include "account/LoginHelper.h"
#include "account/PlayFabManager.h"
#include "backend/PlayFabExtensions.h"

namespace Talvorin {

void AccountLoginFlow::LogOut() { PlayFabManager::LogOut(); }

Engine::Task<std::optional<PlayFab::PlayFabError>>
AccountLoginFlow::InitiateLoginFlow(std::function<void(float)> reportProgress, bool showLoadingBar) {
    return LoginHelper::InitiateLoginFlow(std::move(reportProgress), showLoadingBar);
}

bool AccountLoginFlow::IsSceneChangedError(const PlayFab::PlayFabError& error) {
    return PlayFabExtensions::IsSceneChangedError(error);
}

} // namespace Talvorin
