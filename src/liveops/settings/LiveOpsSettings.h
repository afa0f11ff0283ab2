#pragma once
// The live side's settings in one record: the collector and lobby servers, the app-download
// link and the hosts the web view may load. Empty members take the backend's address.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fields.h"

namespace Talvorin {

struct LiveOpsSettings {
    std::string collectorBase; // empty: the backend's + "/collect"
    std::string lobbyBase;     // empty: the backend's + "/lobby/v5"
    std::string lobbyServerId = "6d1f2a4e-93b7-4c51-8e0a-2f7c5b9d3a16";
    std::string DownloadVareshApp;         // empty: the backend's + "/varesh/download"
    std::vector<std::string> webViewHosts; // empty: the backend's host
    // Every achievement the games service knows: the story's prologue and illustration ids and
    // the chapters' own.
    std::vector<std::string> achievementIds = {"achievement_prologue_completed", "achievement_illustration_unlocked",
                                               "achievement_kesh_chapter_1", "achievement_vilme_chapter_1",
                                               "achievement_corvan_chapter_1"};
    std::string rewardedAdsSegmentId = "RewardedAds";
    std::string adPlacementRewardName = "lootbox_1";
    std::string adMediationAppKey = "mirelo-ads";
    std::string attributionDevKey = "mireloAttributionKey01"; // 22 letters and digits

    MIRELO_FIELDS(collectorBase, lobbyBase, lobbyServerId, DownloadVareshApp, webViewHosts, achievementIds,
                  rewardedAdsSegmentId, adPlacementRewardName, adMediationAppKey, attributionDevKey)

    static constexpr const char* kAssetPath = "Assets/appdata/Tuning/LiveOpsSettings.asset";

    // A broken text is logged and gives nothing.
    static std::optional<LiveOpsSettings> FromJson(std::string_view text);

    // The members with every default filled in from the backend's base address.
    LiveOpsSettings Resolved(std::string_view backendBase) const;

    // The run's settings, resolved against the backend in use when first read.
    static const LiveOpsSettings& Current();
    static void SetCurrent(LiveOpsSettings settings);
    // The shipped settings asset, resolved against the backend in use; the defaults when the
    // asset is missing or broken (logged).
    static void LoadShipped();
};

} // namespace Talvorin
