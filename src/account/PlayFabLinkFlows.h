#pragma once
// The interactive links: try the plain link; when the identity belongs to another account,
// compare the two, let the player choose and confirm, then move the identity here (a forced
// link) or switch the session to the other account ("Scene Changed": the title scene loads).

#include "backend/LinkAccountActivity.h"
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Task.h"

#include <optional>

namespace Talvorin {

class PlayFabLinkFlows {
public:
    using OptionalError = std::optional<PlayFab::PlayFabError>;

    enum class LinkConfirmType : std::int32_t {
        ConfirmLoginToRecoverableAccount = 0,
        ConfirmMoveRecoverableAccount = 1
    };

    static Engine::Task<OptionalError> LinkToFacebook();
    static Engine::Task<OptionalError> LinkToGoogle();
    static Engine::Task<OptionalError> LinkToApple();
    static Engine::Task<OptionalError> LinkToDevice();
    // True only for the green button.
    static Engine::Task<bool> LinkConfirm(LinkAccountActivity::LoginType loginType, LinkConfirmType confirmType);
};

} // namespace Talvorin
