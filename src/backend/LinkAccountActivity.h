#pragma once
// "link_account_activity": an identity linked, unlinked, or claimed by another account and
// what the player did about it. The link name is the device id's digest, never the id.

#include <cstdint>

#include "core/analytics/CustomAnalytic.h"
#include "runtime/Enum.h"

namespace Talvorin {

class LinkAccountActivity final : public CustomAnalytic {
public:
    // The provider code of the link dialogs and analytics (Apple differs from the session's).
    enum class LoginType : std::int32_t { Google = 1, Facebook = 2, Device = 3, Apple = 4, Guest = 5 };
    RUNTIME_NESTED_ENUM(LoginType, Google, Facebook, Device, Apple, Guest)
    enum class ActivityType : std::int32_t {
        Link = 1,
        Unlink = 2,
        Claimed_WillRecover = 3,
        Claimed_WillUnlink = 4,
        Claimed_WillCancel = 5,
    };
    RUNTIME_NESTED_ENUM(ActivityType, Link, Unlink, Claimed_WillRecover, Claimed_WillUnlink, Claimed_WillCancel)

    LinkAccountActivity(LoginType loginType, ActivityType activity);

    static void Record(LoginType loginType, ActivityType activity);
};

} // namespace Talvorin
