/*
 * Sorts backend errors into classes that tell a caller whether a retry makes sense and what must
 * come first: nothing, a login or a reconnect. The tests look at the error code, the HTTP status
 * or the message of a client-made error, and they change nothing. The classes overlap, so the
 * order in which a caller asks decides the outcome.
 */
#include "backend/PlayFabExtensions.h"

#include "core/seams/PlayFabCustomErrors.h"

#include <string_view>

namespace Talvorin {

using PlayFab::PlayFabError;
using Code = PlayFab::PlayFabErrorCode;

namespace {

// Client-made errors share one code, so only the exact message tells them apart. The code is
// tested as well, so that a server error with the same wording does not match.
bool IsClientError(const PlayFabError& error, std::string_view message) {
    return PlayFabExtensions::IsCustomError(error) && error.ErrorMessage == message;
}

bool Contains(const PlayFabExtensions::CodeSet& codes, Code code) { return codes.count(code) != 0; }

} // namespace

// Like the other sets, this one is built on the first call and then kept, so its address can be
// passed to IsThisError at any time.
const PlayFabExtensions::CodeSet& PlayFabExtensions::safeCodes() {
    static const CodeSet codes{Code::APIClientRequestRateLimitExceeded,
                               Code::APIConcurrentRequestLimitExceeded,
                               Code::APIRequestLimitExceeded,
                               Code::ConcurrentEditError,
                               Code::DataUpdateRateExceeded,
                               Code::DownstreamServiceUnavailable,
                               Code::InvalidAPIEndpoint,
                               Code::OverLimit};
    return codes;
}

const PlayFabExtensions::CodeSet& PlayFabExtensions::unsafeCodes() {
    static const CodeSet codes{
        Code::AccountBanned,      Code::AccountDeleted, Code::AccountNotFound,      Code::APIRequestsDisabledForTitle,
        Code::InvalidContentType, Code::InvalidParams,  Code::InvalidRequest,       Code::InvalidTitleId,
        Code::NotAuthenticated,   Code::NotAuthorized,  Code::NotAuthorizedByTitle, Code::ProfileDoesNotExist,
        Code::TitleDeleted,       Code::UnknownError};
    return codes;
}

// All three codes are also in unsafeCodes. A caller that asks IsNeverRetryThis first and stops
// there would never get to the retry after a login.
const PlayFabExtensions::CodeSet& PlayFabExtensions::safeOnLoginCodes() {
    static const CodeSet codes{Code::NotAuthenticated, Code::NotAuthorized, Code::ProfileDoesNotExist};
    return codes;
}

// This code is also in safeCodes, so one error can be both notable and fit for a plain retry.
const PlayFabExtensions::CodeSet& PlayFabExtensions::notableCodes() {
    static const CodeSet codes{Code::APIConcurrentRequestLimitExceeded};
    return codes;
}

const PlayFabExtensions::CodeSet& PlayFabExtensions::safeOnReconnectCodes() {
    static const CodeSet codes{Code::ServiceUnavailable};
    return codes;
}

bool PlayFabExtensions::IsSafeToRetry(const PlayFabError& error) { return Contains(safeCodes(), error.Error); }

bool PlayFabExtensions::IsNeverRetryThis(const PlayFabError& error) { return Contains(unsafeCodes(), error.Error); }

bool PlayFabExtensions::IsSafeToRetryAfterLogin(const PlayFabError& error) {
    return Contains(safeOnLoginCodes(), error.Error) || IsNotLoggedInError(error);
}

// The never-retry codes are asked first and win over the HTTP status: InvalidParams with status
// 500 gives false, while a code from none of the sets with status 503 gives true. A client-made
// timeout is recognised by its message, even when its status says nothing.
bool PlayFabExtensions::IsSafeToRetryAfterReconnect(const PlayFabError& error) {
    if (IsNeverRetryThis(error))
        return false;
    if (Contains(safeOnReconnectCodes(), error.Error))
        return true;
    if (IsRetryHttpErrorCode(error.HttpCode))
        return true;
    return IsTimeOutError(error);
}

bool PlayFabExtensions::IsNotLoggedInError(const PlayFabError& error) {
    return IsClientError(error, PlayFabCustomErrors::NotLoggedInMessage);
}

bool PlayFabExtensions::IsTimeOutError(const PlayFabError& error) {
    return IsClientError(error, PlayFabCustomErrors::TimeOutMessage);
}

bool PlayFabExtensions::IsCancelledError(const PlayFabError& error) {
    return IsClientError(error, PlayFabCustomErrors::CancelMessage);
}

bool PlayFabExtensions::IsSceneChangedError(const PlayFabError& error) {
    return IsClientError(error, PlayFabCustomErrors::SceneChangedMessage);
}

bool PlayFabExtensions::IsSilentRetryError(const PlayFabError& error) {
    return IsClientError(error, PlayFabCustomErrors::SilentRetryMessage);
}

// Tests Code::Unknown, which is not the Code::UnknownError listed in unsafeCodes.
bool PlayFabExtensions::IsUnknownError(const PlayFabError& error) { return error.Error == Code::Unknown; }

// A null set stands for no codes and gives false.
bool PlayFabExtensions::IsThisError(const PlayFabError& error, const CodeSet* codes) {
    return codes != nullptr && Contains(*codes, error.Error);
}

// Covers the request timeout and four server-side failures. Other statuses, such as 404, 429 or
// 501, give false.
bool PlayFabExtensions::IsRetryHttpErrorCode(int httpCode) {
    return httpCode == 408 || httpCode == 500 || httpCode == 502 || httpCode == 503 || httpCode == 504;
}

bool PlayFabExtensions::IsNotable(const PlayFabError& error) { return Contains(notableCodes(), error.Error); }

bool PlayFabExtensions::IsCustomError(const PlayFabError& error) {
    return static_cast<int>(error.Error) == PlayFabCustomErrors::CustomCode;
}

bool PlayFabExtensions::IsAssetBundleDownLoadError(const PlayFabError& error) {
    return IsClientError(error, PlayFabCustomErrors::AssetBundleDownloadMessage);
}

} // namespace Talvorin
