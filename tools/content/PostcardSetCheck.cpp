/*
 * Checks the postcard set asset and throws a ContentError for the first set without a name or
 * postcards. Run finds the asset by its path and CheckSets walks the list in it; a build without
 * that asset passes unchecked.
 */
#include "tools/content/PostcardSetCheck.h"

#include <string>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

void CheckSets(const BundleAsset& asset) {
    const Json& sets = asset.json.contains("lootBoxSets") ? asset.json.at("lootBoxSets") : Json();
    if (!sets.is_array()) {
        throw ContentError(asset.sourceFile, "field \"lootBoxSets\": a list of postcard sets is needed");
    }
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const Json& set = sets[s];
        // An entry that is not an object gets an empty name here and so fails below, before its
        // postcards are looked up.
        const std::string name = set.is_object() ? set.value("name", std::string()) : std::string();
        const std::string at = "lootBoxSets[" + std::to_string(s) + "] (" + name + ")";
        if (name.empty()) {
            throw ContentError(asset.sourceFile, at + " field \"name\": a set needs its name");
        }
        const Json& postcards = set.contains("postcards") ? set.at("postcards") : Json();
        if (!postcards.is_array() || postcards.empty()) {
            throw ContentError(asset.sourceFile, at + " field \"postcards\": a set needs at least one postcard");
        }
    }
}

} // namespace

void PostcardSetCheck::Run(const std::vector<std::vector<BundleAsset>>& bundles) {
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (asset.path == kSetsPath) {
                CheckSets(asset);
            }
        }
    }
}

} // namespace Content
