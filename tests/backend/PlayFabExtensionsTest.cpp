/*
 * Pins how a backend or client error is sorted into retry classes: safe at once, never, after a
 * login, or after a reconnect. A table sends each error through all four predicates, so a change
 * that moves an error between classes fails even if only one predicate shifts. The remaining tests
 * cover the exact-text matching of client errors, the lookup in a code set and the independence of
 * the ready-made client errors. The tests share no state and can run in any order.
 */
#include "backend/PlayFabExtensions.h"
#include "core/seams/PlayFabCustomErrors.h"

#include <gtest/gtest.h>

namespace {

using PlayFab::PlayFabError;
using PlayFab::PlayFabErrorCode;
using Talvorin::PlayFabCustomErrors;
using Talvorin::PlayFabExtensions;

// The HTTP default of 400 puts an error in no class by itself, as the 1047 row with 400 shows, so
// rows that keep it are decided by their code or text.
PlayFabError Backend(int code, int http = 400, std::string message = {}) {
    PlayFabError error;
    error.Error = static_cast<PlayFabErrorCode>(code);
    error.HttpCode = http;
    error.ErrorMessage = std::move(message);
    return error;
}

// The four flags are the expected answers of the predicates in the order the loop below asks them.
// All false is a valid outcome: the error belongs to no retry class.
struct Case {
    const char* name;
    PlayFabError error;
    bool safe, never, afterLogin, afterReconnect;
};

TEST(PlayFabExtensionsTest, ClassifiesEachKindOfError) {
    // Several rows pin precedence. With the text "Timeout", code 1123 stays retryable after a
    // reconnect, but code 1002 stays never retried, so the text does not override a banned
    // account. Code 1047 is in no class with HTTP 400, yet 408, 502 and 504 move it to the
    // reconnect class while 501 and 505 do not. Code 1074 stays a login matter even with HTTP 500.
    const Case cases[] = {
        {"NotAuthenticated over HTTP 500", Backend(1074, 500), false, true, true, false},
        {"NotAuthorized", Backend(1089), false, true, true, false},
        {"ProfileDoesNotExist", Backend(1298), false, true, true, false},
        {"ServiceUnavailable", Backend(1123, 503), false, false, false, true},
        {"APIConcurrentRequestLimitExceeded", Backend(1342), true, false, false, false},
        {"AccountBanned", Backend(1002), false, true, false, false},
        {"UnknownError 1039", Backend(1039), false, true, false, false},
        {"Unknown 1 is in no set", Backend(1), false, false, false, false},
        {"client Timeout", PlayFabCustomErrors::TimeoutError(), false, false, false, true},
        {"Timeout text with 1123", Backend(1123, 0, "Timeout"), false, false, false, true},
        {"Timeout text with 1002", Backend(1002, 0, "Timeout"), false, true, false, false},
        {"client Not Logged In", PlayFabCustomErrors::NotLoggedInError(), false, false, true, false},
        {"Not Logged In text from the backend", Backend(1047, 400, "Not Logged In"), false, false, false, false},
        {"timeout in other case", Backend(-1, 0, "timeout"), false, false, false, false},
        {"timeout with trailing blank", Backend(-1, 0, "Timeout "), false, false, false, false},
        {"HTTP 502", Backend(1047, 502), false, false, false, true},
        {"HTTP 504", Backend(1047, 504), false, false, false, true},
        {"HTTP 408", Backend(1047, 408), false, false, false, true},
        {"HTTP 501", Backend(1047, 501), false, false, false, false},
        {"HTTP 505", Backend(1047, 505), false, false, false, false},
    };
    for (const auto& c : cases) {
        // Names the failing row, since the expectations below are the same lines for every case.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayFabExtensions::IsSafeToRetry(c.error), c.safe);
        EXPECT_EQ(PlayFabExtensions::IsNeverRetryThis(c.error), c.never);
        EXPECT_EQ(PlayFabExtensions::IsSafeToRetryAfterLogin(c.error), c.afterLogin);
        EXPECT_EQ(PlayFabExtensions::IsSafeToRetryAfterReconnect(c.error), c.afterReconnect);
    }
}

// A client error is recognised by code -1 together with its exact text. "timeout" with code -1
// counts as a custom error but not as a timeout, and "Scene Changed" with code 1000 is not the
// client's scene change.
TEST(PlayFabExtensionsTest, ClientErrorsMatchOnlyTheirExactText) {
    EXPECT_TRUE(PlayFabExtensions::IsNotable(Backend(1342)));
    EXPECT_TRUE(PlayFabExtensions::IsCustomError(Backend(-1, 0, "timeout")));
    EXPECT_FALSE(PlayFabExtensions::IsTimeOutError(Backend(-1, 0, "timeout")));
    EXPECT_FALSE(PlayFabExtensions::IsCancelledError(Backend(-1, 0, "")));
    EXPECT_FALSE(PlayFabExtensions::IsSceneChangedError(Backend(1000, 0, "Scene Changed")));
    EXPECT_TRUE(PlayFabExtensions::IsSceneChangedError(PlayFabCustomErrors::SceneChangedError()));
    EXPECT_TRUE(PlayFabExtensions::IsSilentRetryError(PlayFabCustomErrors::SilentRetryError()));
    EXPECT_TRUE(PlayFabExtensions::IsAssetBundleDownLoadError(PlayFabCustomErrors::AssetBundleDownloadError()));
    // Code 1 is the unknown error here. Code 1039 is not, although the table above lists it as
    // never retried.
    EXPECT_TRUE(PlayFabExtensions::IsUnknownError(Backend(1)));
    EXPECT_FALSE(PlayFabExtensions::IsUnknownError(Backend(1039)));
}

TEST(PlayFabExtensionsTest, IsThisErrorWithoutASetIsFalse) {
    // The set is passed by pointer, and a null pointer matches nothing, so callers without a set
    // need no empty one.
    const PlayFabExtensions::CodeSet codes{PlayFabErrorCode::AccountBanned};
    EXPECT_TRUE(PlayFabExtensions::IsThisError(Backend(1002), &codes));
    EXPECT_FALSE(PlayFabExtensions::IsThisError(Backend(1001), &codes));
    EXPECT_FALSE(PlayFabExtensions::IsThisError(Backend(1002), nullptr));
}

// Changing one returned error must not reach the next caller, so the second read still has its
// original text, code -1 and HTTP code 0.
TEST(PlayFabCustomErrorsTest, EachReadGivesAFreshRecord) {
    auto first = PlayFabCustomErrors::TimeoutError();
    first.ErrorMessage = "changed";
    auto second = PlayFabCustomErrors::TimeoutError();
    EXPECT_EQ(second.ErrorMessage, "Timeout");
    EXPECT_EQ(static_cast<int>(second.Error), -1);
    EXPECT_EQ(second.HttpCode, 0);
    EXPECT_TRUE(second.HttpStatus.empty());
    EXPECT_TRUE(second.ErrorDetails.empty());
}

} // namespace
