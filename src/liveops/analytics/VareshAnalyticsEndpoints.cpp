/*
 * Supplies the event collector's addresses and decides whether an address may be used; PRODUCTION
 * is built from the current settings at each call.
 */
#include "liveops/analytics/VareshAnalyticsEndpoints.h"

#include "liveops/settings/LiveOpsSettings.h"
#include "runtime/Uri.h"

namespace Talvorin {

std::string VareshAnalyticsEndpoints::PRODUCTION() { return LiveOpsSettings::Current().collectorBase + "/event?"; }

std::string VareshAnalyticsEndpoints::STAGING() { return "http://staging.collect.invalid/event?"; }

bool VareshAnalyticsEndpoints::IsAllowed(std::string_view endpoint) {
    if (endpoint == STAGING())
        return false;
    Runtime::Uri uri;
    if (!Runtime::Uri::TryCreateAbsolute(endpoint, uri))
        return false;
    if (uri.Scheme() == "https")
        return true;
    // The host is compared as text, so the IPv6 loopback needs its brackets.
    return uri.Scheme() == "http" && (uri.Host() == "127.0.0.1" || uri.Host() == "localhost" || uri.Host() == "[::1]");
}

} // namespace Talvorin
