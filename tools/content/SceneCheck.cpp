/*
 * Runs the engine's scene reader over the scene files of the build and throws on the first one it
 * refuses. Run first gathers the scene names and the tier counts from the bundles, puts them with
 * the asset lookup into one context, and then reads each scene against it. Names must be gathered
 * in full before any reading, since a scene may refer to one that comes later.
 */
#include "tools/content/SceneCheck.h"

#include <algorithm>
#include <cctype>

#include "engine/scenefile/SceneFileReader.h"
#include "tools/content/ContentError.h"

namespace Content {

namespace {

constexpr const char* kPricingTiers = "Assets/appdata/Purchases/PricingTierData.asset";
constexpr const char* kPointTiers = "Assets/appdata/Purchases/URPointTierData.asset";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

bool IsSceneFile(const std::string& path) {
    return path.rfind("Assets/Scenes/", 0) == 0 && path.size() > 5 && path.compare(path.size() - 5, 5, ".json") == 0;
}

// The path must have passed IsSceneFile, which assures the slash and the five characters of
// ".json": "Assets/Scenes/Shop/Main.json" gives "main".
std::string SceneName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::string file = path.substr(slash + 1);
    return Lower(file.substr(0, file.size() - 5));
}

std::int32_t TierCount(const std::vector<std::vector<BundleAsset>>& bundles, const char* path) {
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (asset.path == path && asset.json.is_object() && asset.json.contains("tiers") &&
                asset.json["tiers"].is_array())
                return std::int32_t(asset.json["tiers"].size());
        }
    }
    // Tells a missing tier list apart from an empty one, which gives 0.
    return -1;
}

} // namespace

void SceneCheck::Run(const std::vector<std::vector<BundleAsset>>& bundles, const std::set<std::string>& known,
                     const std::set<std::string>& builtinScenes) {
    std::set<std::string> scenes = builtinScenes;
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (IsSceneFile(asset.path))
                scenes.insert(SceneName(asset.path));
        }
    }
    Engine::SceneCheckContext context;
    // Names are lowered before the lookup, so both sets must hold lower case. The lambdas refer to
    // locals and parameters of Run and must not outlive it.
    context.assetExists = [&](std::string_view path) { return known.count(Lower(std::string(path))) > 0; };
    context.sceneExists = [&](std::string_view scene) { return scenes.count(Lower(std::string(scene))) > 0; };
    context.pricingTierCount = TierCount(bundles, kPricingTiers);
    context.pointTierCount = TierCount(bundles, kPointTiers);
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (!IsSceneFile(asset.path))
                continue;
            const Engine::SceneReadResult result =
                Engine::SceneFileReader::Read(asset.bytes, asset.sourceFile, context);
            if (!result)
                throw ContentError("", result.error);
        }
    }
}

} // namespace Content
