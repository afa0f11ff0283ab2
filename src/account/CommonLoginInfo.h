/*
 * Carries the outcome of one login by value; the presence of error alone tells failure from
 * success.
 */
#pragma once
// What one login hands its caller: the player reached and the login payload, or the error.

#include "sdk/playfab/ClientModels.h"
#include "sdk/playfab/PlayFabError.h"

#include <optional>
#include <string>

namespace Talvorin {

struct CommonLoginInfo {
    std::string PlayFabId;
    std::optional<PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload> InfoResultPayload;
    std::optional<PlayFab::PlayFabError> error;
    bool AttemptLinkToDevice = false;
    bool NewlyCreatedAccount = false;

    // A default-made value has no error, so IsError is false although the id is still empty.
    CommonLoginInfo() = default;
    // Leaves the id, payload and both flags at their defaults; explicit keeps an error from
    // silently converting into a result.
    explicit CommonLoginInfo(PlayFab::PlayFabError loginError) : error(std::move(loginError)) {}
    CommonLoginInfo(std::string playFabId,
                    std::optional<PlayFab::ClientModels::GetPlayerCombinedInfoResultPayload> payload,
                    bool attemptLinkToDevice, bool newlyCreated)
        : PlayFabId(std::move(playFabId)), InfoResultPayload(std::move(payload)),
          AttemptLinkToDevice(attemptLinkToDevice), NewlyCreatedAccount(newlyCreated) {}

    bool IsError() const { return error.has_value(); }
};

} // namespace Talvorin
