#pragma once

#include <string>

#include "core/analytics/AnalyticsEnvironment.h"

namespace Talvorin {

// The analytics id: a GUID made once per installation under "AnalyticDeviceId".
class PreferenceAnalyticsGuidSource {
public:
    explicit PreferenceAnalyticsGuidSource(bool isLive = AnalyticsEnvironment::IsLive());
    // The stored id on live builds, "TalvorinGames" otherwise (the key is made either way).
    const std::string& Guid() const { return mGuid; }

private:
    std::string mGuid;
};

} // namespace Talvorin
