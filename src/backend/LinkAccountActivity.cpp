/*
 * Fills the link event with the names of the enum values, not their numbers, and hands it to
 * AnalyticsSystem.
 */
#include "backend/LinkAccountActivity.h"

#include "backend/PlayFabHelpers.h"
#include "core/analytics/AnalyticsSystem.h"

namespace Talvorin {

LinkAccountActivity::LinkAccountActivity(LoginType loginType, ActivityType activity)
    : CustomAnalytic("link_account_activity") {
    AddAttribute("login_type", Runtime::EnumToString(loginType));
    AddAttribute("link_activity", Runtime::EnumToString(activity));
    AddAttribute("link_name", PlayFabHelpers::GetDeviceIdentifierDigest());
}

// The event is a local object, so it exists only until RecordEvent has returned.
void LinkAccountActivity::Record(LoginType loginType, ActivityType activity) {
    LinkAccountActivity event(loginType, activity);
    AnalyticsSystem::RecordEvent(event);
}

} // namespace Talvorin
