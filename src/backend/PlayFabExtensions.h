#pragma once
// Sorts any backend error into what may be done about it: retry at once, retry after a fresh
// login, retry after reconnecting, or never.

#include "sdk/playfab/PlayFabError.h"

#include <set>

namespace Talvorin {

class PlayFabExtensions {
public:
    using CodeSet = std::set<PlayFab::PlayFabErrorCode>;

    static const CodeSet& safeCodes();
    static const CodeSet& unsafeCodes();
    static const CodeSet& safeOnLoginCodes();
    static const CodeSet& notableCodes();
    static const CodeSet& safeOnReconnectCodes();

    static bool IsSafeToRetry(const PlayFab::PlayFabError& error);
    static bool IsNeverRetryThis(const PlayFab::PlayFabError& error);
    static bool IsSafeToRetryAfterLogin(const PlayFab::PlayFabError& error);
    static bool IsSafeToRetryAfterReconnect(const PlayFab::PlayFabError& error);
    static bool IsNotLoggedInError(const PlayFab::PlayFabError& error);
    static bool IsTimeOutError(const PlayFab::PlayFabError& error);
    static bool IsCancelledError(const PlayFab::PlayFabError& error);
    static bool IsSceneChangedError(const PlayFab::PlayFabError& error);
    static bool IsSilentRetryError(const PlayFab::PlayFabError& error);
    static bool IsUnknownError(const PlayFab::PlayFabError& error);
    // False for an absent set.
    static bool IsThisError(const PlayFab::PlayFabError& error, const CodeSet* codes);
    static bool IsRetryHttpErrorCode(int httpCode);
    static bool IsNotable(const PlayFab::PlayFabError& error);
    static bool IsCustomError(const PlayFab::PlayFabError& error);
    static bool IsAssetBundleDownLoadError(const PlayFab::PlayFabError& error);
};

} // namespace Talvorin
