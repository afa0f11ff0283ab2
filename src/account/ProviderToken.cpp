/*
 * Sorts a getter's answer into token or error: a non-empty token wins even when an error came with
 * it, and an empty one yields the given error or a cancellation.
 */
#include "account/ProviderToken.h"

#include "core/seams/PlayFabCustomErrors.h"

namespace Talvorin {

ProviderToken ProviderToken::Of(std::string token, std::optional<PlayFab::PlayFabError> error) {
    if (!token.empty())
        return {std::move(token), std::nullopt};
    if (!error)
        error = PlayFabCustomErrors::CancelError();
    return {{}, std::move(error)};
}

PlayFab::PlayFabError ProviderToken::UnknownError(std::string message) {
    PlayFab::PlayFabError error;
    error.Error = PlayFab::PlayFabErrorCode::Unknown;
    error.ErrorMessage = std::move(message);
    return error;
}

} // namespace Talvorin
