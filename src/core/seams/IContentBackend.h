#pragma once
// What content delivery needs of the backend layers above the core: the download address of
// a content file, the login refresh that re-reads the title data, the title data's manifest
// and client version, the player's segments and the news popups' cooldown.
#include "core/bundles/AssetBundleManifestPlus.h"

#include "foundation/Result.h"
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Task.h"

#include <memory>
#include <optional>
#include <string>

namespace Talvorin {

class IContentBackend {
public:
    virtual ~IContentBackend() = default;
    virtual Engine::Task<Result<std::string, PlayFab::PlayFabError>>
    GetContentDownloadUrl(const std::string& key, int timeoutMs, int retryCount) = 0;
    // Logs in when no session exists and refreshes the login data (and with it the title data).
    virtual Engine::Task<std::optional<PlayFab::PlayFabError>> LoginToPlayFab() = 0;
    virtual std::optional<AssetBundleManifestPlus> TitleDataManifest() = 0;
    virtual bool IsClientUpdateAvailable() = 0;
    virtual bool PlayerIsInSegment(const std::string& segment) = 0;
    virtual void ResetNewsCooldown() = 0;
};

// The on-demand download's modal progress dialog.
class IBundleDownloadDialog {
public:
    virtual ~IBundleDownloadDialog() = default;
    virtual void SetProgress(float progress) = 0;
    virtual void Close() = 0;
};

class IBundleDownloadDialogs {
public:
    virtual ~IBundleDownloadDialogs() = default;
    // `description` is the localized body; `sizeText` the total, such as "5.0 MB".
    virtual std::shared_ptr<IBundleDownloadDialog> Open(const std::string& description,
                                                        const std::string& sizeText) = 0;
};

} // namespace Talvorin
