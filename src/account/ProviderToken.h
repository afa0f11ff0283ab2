#pragma once
// What a provider's token getter answers: a non-empty token, or the error that stands instead.

#include "sdk/playfab/PlayFabError.h"

#include <optional>
#include <string>

namespace Talvorin {

struct ProviderToken {
    std::string token;
    std::optional<PlayFab::PlayFabError> error;

    // A getter that found no token and no error counts as cancelled, never as a token.
    static ProviderToken Of(std::string token, std::optional<PlayFab::PlayFabError> error);
    static PlayFab::PlayFabError UnknownError(std::string message);
};

} // namespace Talvorin
