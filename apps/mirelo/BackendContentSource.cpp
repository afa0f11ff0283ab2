/*
 * Adapts the content delivery interface to the account layer and the PlayFab requests. The two
 * coroutines await a backend call and reduce its answer to what the interface needs, a URL or an
 * error. The other methods forward to static services, and the class keeps no state of its own.
 */
#include "BackendContentSource.h"

#include "account/PlayFabManager.h"
#include "account/TitleData.h"
#include "backend/PlayFabTasks.h"
#include "core/seams/NewsPopups.h"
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
    // A successful answer that carries no URL becomes an empty string and not an error, so success
    // alone does not promise an address.
    co_return Result<std::string, PlayFab::PlayFabError>::FromResult(result.result.URL.value_or(""));
}

Engine::Task<std::optional<PlayFab::PlayFabError>> BackendContentSource::LoginToPlayFab() {
    auto login = PlayFabManager::LoginToPlayFab(false, LoginType::Guest);
    const CommonLoginInfo info = co_await login;
    // Only the error is passed on; an empty optional means that the login succeeded.
    co_return info.error;
}

std::optional<AssetBundleManifestPlus> BackendContentSource::TitleDataManifest() {
    return TitleData::AssetBundleManifest();
}

bool BackendContentSource::IsClientUpdateAvailable() { return TitleData::IsClientUpdateAvailable(); }

bool BackendContentSource::PlayerIsInSegment(const std::string& segment) {
    return PlayFabManager::PlayerIsInSegment(segment);
}

// A newer content build can change which news items are for this build.
void BackendContentSource::ResetNewsCooldown() { NewsPopups::Service()->ResetCooldown(); }

} // namespace Talvorin
