#pragma once
// The backend's title data as the game reads it with every login: the content manifest, the
// newest client version, whether updating is forced, and the records other parts parse. A
// value that cannot be read is logged and keeps the setting it had; the other keys still parse.

#include "core/bundles/AssetBundleManifestPlus.h"

#include "engine/core/Delegate.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

class TitleData {
public:
    static constexpr const char* QV_LOOT_TUNING_KEY = "qv_lootbox_tuning";
    static constexpr const char* RELEASE_DATES_KEY = "release_dates";
    static constexpr const char* SPECIAL_EVENTS_KEY = "special_events";
    static constexpr const char* APP_TUNING_KEY = "app_tuning";
    static constexpr const char* COMMUNITY_INFO_KEY = "community_info";
    static constexpr const char* MERCH_INFO_KEY = "merch_info";
    static constexpr const char* K_ASSET_BUNDLE_MANIFEST_KEY = "abm_android";
    static constexpr const char* K_VERSION_KEY = "ver_android";
    static constexpr const char* K_FORCE_UPDATE = "force_update_android";
    static constexpr const char* K_DAILIES_BUTTON_ORDER = "dailies_button_order";

    // The keys every login asks for, in this order.
    static const std::vector<std::string>& Keys();

    static void Init(const std::map<std::string, std::string>& data);
    // Raised after every Init: readers of the records parse them again.
    static Engine::Event<>& Parsed();
    static void Reset();

    static bool IsClientUpdateAvailable();
    static bool IsForcedClientUpdate() { return ForceUpdate(); }
    static std::string GetAssetBundleManifestKey(const std::string& platform) { return "abm_" + platform; }

    static const std::optional<AssetBundleManifestPlus>& AssetBundleManifest();
    static std::int32_t VersionInt();
    static bool ForceUpdate();
    // The JSON text last read for one of the record keys (loot tuning, release dates, special
    // events, app tuning, community info, merch info, dailies order); none while never read.
    static std::optional<std::string> RecordText(const std::string& key);
};

} // namespace Talvorin
