#pragma once
// Tracking consent. Where tracking authorization does not exist (here) every check completes at
// once with AuthorizationStatusUnknown, no dialog is shown, and tracking counts as not
// authorized; the outside services that ask switch their tracking off.

#include <functional>
#include <string_view>

namespace Talvorin {

class IDFAManager {
public:
    enum class AuthorizationStatus {
        AuthorizationStatusUnknown = -1,
        AuthorizationStatusNotDetermined = 0,
        AuthorizationStatusRestricted = 1,
        AuthorizationStatusDenied = 2,
        AuthorizationStatusAuthorized = 3,
    };
    enum class CheckLocations { HomePage = 0, Chapter3OfPrologue = 1 };
    using OnDone = std::function<void(AuthorizationStatus)>;

    static constexpr bool IS_IOS = false;

    // Always false here; a completion given is called exactly once, at once.
    static bool IDFACheck(CheckLocations location, const OnDone& onDone);
    static bool ShowIDFAPopup(const OnDone& onDone);
    static AuthorizationStatus GetIDFATrackingStatus() { return AuthorizationStatus::AuthorizationStatusUnknown; }
    static bool IsIos() { return IS_IOS; }
    static bool DidShowIDFAPopup() { return true; }
    static bool IsTrackingAuthorized() { return false; }
    // The native request's completion: the pending completion, then "idfa_event".
    static void CallbackForATTrackingStatus(int status);
    static std::string_view StatusName(AuthorizationStatus status);
};

} // namespace Talvorin
