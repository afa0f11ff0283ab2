#pragma once
// The login sequence and the backend session as the title screen and the request layer use them.

#include "core/seams/ILoginFlow.h"

namespace Talvorin {

class AccountLoginFlow final : public ILoginFlow {
public:
    void LogOut() override;
    Engine::Task<std::optional<PlayFab::PlayFabError>> InitiateLoginFlow(std::function<void(float)> reportProgress,
                                                                         bool showLoadingBar) override;
    bool IsSceneChangedError(const PlayFab::PlayFabError& error) override;
};

} // namespace Talvorin
