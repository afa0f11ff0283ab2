#include "core/seams/PlayFabCustomErrors.h"

namespace Talvorin {

// Returns the record by value, so no two callers share one; the message text is copied into it.
PlayFab::PlayFabError PlayFabCustomErrors::Make(std::string_view message) {
    PlayFab::PlayFabError error;
    error.Error = static_cast<PlayFab::PlayFabErrorCode>(CustomCode);
    error.ErrorMessage = std::string(message);
    return error;
}

} // namespace Talvorin
