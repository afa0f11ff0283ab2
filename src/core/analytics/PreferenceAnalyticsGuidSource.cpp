/*
 * Makes sure a device id exists in the player preferences, then caches the id to report.
 */
#include "core/analytics/PreferenceAnalyticsGuidSource.h"

#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "runtime/Guid.h"

namespace Talvorin {

PreferenceAnalyticsGuidSource::PreferenceAnalyticsGuidSource(bool isLive) {
    // The key is tested first because overwriting it would give the installation a new identity.
    if (!Engine::PlayerPrefs::HasKey(PlayerPrefConst::PREF_ANALYTICS_DEVICE_ID)) {
        Engine::PlayerPrefs::SetString(PlayerPrefConst::PREF_ANALYTICS_DEVICE_ID,
                                       Runtime::Guid::NewGuid().ToString("D"));
    }
    mGuid = isLive ? Engine::PlayerPrefs::GetString(PlayerPrefConst::PREF_ANALYTICS_DEVICE_ID) : "TalvorinGames";
}

} // namespace Talvorin
