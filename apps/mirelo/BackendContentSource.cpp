#include "BackendContentSource.h"

#include "core/seams/NewsPopups.h"

#include "backend/PlayFabTasks.h"
#include "core/seams/PlayFabCustomErrors.h"

namespace Talvorin {

Engine::Task<Result<std::string, PlayFab::PlayFabError>>
BackendContentSource::GetContentDownloadUrl(const std::string& key, int timeoutMs, int retryCount) {
    PlayFab::ClientModels::GetContentDownloadUrlRequest request;
    request.Key = key;
    auto call = PlayFabTasks::GetContentDownloadUrl(request, timeoutMs, retryCount);
    auto result = co_await call;
    if (result.IsError())
        co_return Result<std::string, PlayFab::PlayFabError>::FromError(result.error);
    co_return Result<std::string, PlayFab::PlayFabError>::FromResult(result.result.URL.value_or(""));
}

Engine::Task<std::optional<PlayFab::PlayFabError>> BackendContentSource::LoginToPlayFab() {
    co_return std::optional<PlayFab::PlayFabError>(PlayFabCustomErrors::NotLoggedInError());
}

bool BackendContentSource::PlayerIsInSegment(const std::string&) {
    // The segment list is read by the login sequence; none read yet means in no segment.
    return false;
}

// A newer content build can change which news items are for this build.
void BackendContentSource::ResetNewsCooldown() { NewsPopups::Service()->ResetCooldown(); }

} // namespace Talvorin
