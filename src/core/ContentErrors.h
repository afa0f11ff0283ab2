#pragma once
// Client-side errors (code -1) of content delivery; their texts are the request layer's
// (backend/PlayFabCustomErrors.h), built here because the core sits below that layer.
#include "backend/PlayFabCustomErrors.h"
#include "sdk/playfab/PlayFabError.h"

#include <string>
#include <string_view>

namespace Talvorin {

inline PlayFab::PlayFabError ContentClientError(std::string_view message) {
    PlayFab::PlayFabError error;
    error.Error = static_cast<PlayFab::PlayFabErrorCode>(PlayFab::kClientSideErrorCode);
    error.ErrorMessage = std::string(message);
    return error;
}

} // namespace Talvorin
