#pragma once
// Stand-in for the ad-mediation SDK: one rewarded placement whose video "plays" for 3 s of
// real time. The mode says how it ends: reward, skip (closed without reward), fail (show
// failed), none (no video available) or capped (placement capped).

#include <functional>
#include <optional>
#include <string>

namespace IronSource {

struct IronSourcePlacement {
    std::string rewardName;
    int rewardAmount = 1;
    std::string placementName;
};

struct RewardedVideoEvents {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void(bool)> availabilityChanged;
    std::function<void(const IronSourcePlacement&)> rewarded;
    std::function<void(const std::string&)> showFailed;
};

class Agent {
public:
    static constexpr double kAdSeconds = 3.0;

    static void Init(const std::string& appKey);
    static void SetMode(std::string mode);
    static void SetPlacement(IronSourcePlacement placement);
    static void SetEvents(RewardedVideoEvents events);
    static void OnApplicationPause(bool paused);

    static bool isRewardedVideoAvailable();
    static bool isRewardedVideoPlacementCapped(const std::string& placementName);
    static std::optional<IronSourcePlacement> getPlacementInfo(const std::string& placementName);
    static void showRewardedVideo(const std::string& placementName);
    // How many videos were asked for in this run.
    static int ShowCount();
};

} // namespace IronSource
