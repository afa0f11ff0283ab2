#pragma once
// Content delivery's backend calls through the request layer (timeouts, retries, re-login).
#include "core/seams/IContentBackend.h"

namespace Talvorin {

class BackendContentSource final : public IContentBackend {
public:
    Engine::Task<Result<std::string, PlayFab::PlayFabError>>
    GetContentDownloadUrl(const std::string& key, int timeoutMs, int retryCount) override;
    // A login refreshes the title data (a session already open only reads it again).
    Engine::Task<std::optional<PlayFab::PlayFabError>> LoginToPlayFab() override;
    std::optional<AssetBundleManifestPlus> TitleDataManifest() override;
    bool IsClientUpdateAvailable() override;
    bool PlayerIsInSegment(const std::string& segment) override;
    void ResetNewsCooldown() override;
};

} // namespace Talvorin
