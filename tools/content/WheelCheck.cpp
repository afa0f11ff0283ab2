/*
 * Picks the wheels asset out of the bundles by its path and walks it from wheel to bucket to
 * reward, throwing ContentError at the first fault. The position text grows on the way down, so
 * the message points at the exact entry. The first-time mark is judged over the whole list, after
 * each wheel has passed.
 */
#include "tools/content/WheelCheck.h"

#include <string>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

constexpr std::size_t kBuckets = 8;
// RewardType: Coin 1, Key 2, Trinket 3; nothing else is granted by a spin.
bool Grantable(const Json& type) {
    // The type may be a number or a name; a float such as 2.0 is neither and is refused.
    if (type.is_number_integer()) {
        const auto t = type.get<int>();
        return t >= 1 && t <= 3;
    }
    return type.is_string() && (type == "Coin" || type == "Key" || type == "Trinket");
}

void CheckWheels(const BundleAsset& asset) {
    // An absent field becomes null, so the one array test covers both missing and mistyped.
    const Json& wheels = asset.json.contains("wheels") ? asset.json.at("wheels") : Json();
    if (!wheels.is_array()) {
        throw ContentError(asset.sourceFile, "field \"wheels\": a list of wheels is needed");
    }
    bool firstTime = false;
    for (std::size_t w = 0; w < wheels.size(); ++w) {
        const Json& wheel = wheels[w];
        const std::string at = "wheels[" + std::to_string(w) + "] (" + wheel.value("name", std::string()) + ")";
        firstTime = firstTime || wheel.value("mbFirstTimeUserWheel", false);
        const Json& buckets = wheel.contains("mBucketItems") ? wheel.at("mBucketItems") : Json();
        if (!buckets.is_array() || buckets.size() != kBuckets) {
            throw ContentError(asset.sourceFile, at + " field \"mBucketItems\": exactly 8 buckets are needed");
        }
        for (std::size_t b = 0; b < buckets.size(); ++b) {
            const std::string bucketAt = at + ".mBucketItems[" + std::to_string(b) + "]";
            const Json& entries = buckets[b].contains("rewardBucket") ? buckets[b].at("rewardBucket") : Json();
            bool active = false;
            // Entries that are not a list skip the loop, and the bucket then fails as having no
            // active prize.
            for (std::size_t e = 0; entries.is_array() && e < entries.size(); ++e) {
                const Json& reward = entries[e].contains("rewardItem") ? entries[e].at("rewardItem") : Json::object();
                // This runs before the active flag is read, so an inactive reward of another type
                // fails too. A missing rewardItem or rewardType ends up as null here and is
                // refused.
                if (!Grantable(reward.contains("rewardType") ? reward.at("rewardType") : Json())) {
                    throw ContentError(asset.sourceFile, bucketAt + ".rewardBucket[" + std::to_string(e) +
                                                             "] field \"rewardType\": a wheel grants only "
                                                             "Coin, Key or Trinket");
                }
                // A reward without the flag counts as active.
                active = active || reward.value("active", true);
            }
            if (!active) {
                throw ContentError(asset.sourceFile, bucketAt + ": the bucket holds no active prize");
            }
        }
    }
    // An empty wheel list also ends here, since the loop never ran to set the flag.
    if (!firstTime) {
        throw ContentError(asset.sourceFile, "no wheel has \"mbFirstTimeUserWheel\": a first-time wheel is needed");
    }
}

} // namespace

void WheelCheck::Run(const std::vector<std::vector<BundleAsset>>& bundles) {
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (asset.path == kWheelsPath) {
                CheckWheels(asset);
            }
        }
    }
}

} // namespace Content
