/*
 * Checks the card pile asset of a build and throws a ContentError at the first thing wrong with
 * it. Run scans the bundles for the asset whose path is kPilesPath and passes it to CheckPiles,
 * which goes through the piles in order and collects their ids. That set serves twice: to catch
 * repeated names and, at the end, to see that the needed piles are there. A build without the
 * asset passes.
 */
#include "tools/content/PileCheck.h"

#include <set>
#include <string>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

// The ids the card stage looks its piles up by.
const char* const kGamePiles[] = {
    "interpretationcard", "shuffle_pick_stack",   "offscreen_pile_0", "offscreen_pile_1",
    "offscreen_pile_2",   "offscreen_pile_3",     "shuffle_pile_0",   "shuffle_pile_1",
    "shuffle_pile_2",     "shuffle_center_stack", "shuffle_main",     "shuffle_center_card",
    "3cardreading",       "happinessreading",     "lovereading",      "successreading"};

void CheckPiles(const BundleAsset& asset) {
    // A missing field becomes a null value, so absent and wrongly typed fields fail the same test.
    const Json& piles = asset.json.contains("piles") ? asset.json.at("piles") : Json();
    if (!piles.is_array()) {
        throw ContentError(asset.sourceFile, "field \"piles\": a list of card piles is needed");
    }
    std::set<std::string> ids;
    for (std::size_t p = 0; p < piles.size(); ++p) {
        const Json& pile = piles[p];
        const Json& id = pile.contains("id") ? pile.at("id") : Json();
        const std::string at = "piles[" + std::to_string(p) + "]";
        if (!id.is_string() || id.get<std::string>().empty()) {
            throw ContentError(asset.sourceFile, at + " field \"id\": a pile name is needed");
        }
        const std::string named = at + " (" + id.get<std::string>() + ")";
        // insert reports false when the id was already in the set.
        if (!ids.insert(id.get<std::string>()).second) {
            throw ContentError(asset.sourceFile, named + ": a second pile of that name");
        }
        const Json& locators = pile.contains("locators") ? pile.at("locators") : Json();
        if (!locators.is_array() || locators.empty()) {
            throw ContentError(asset.sourceFile, named + " field \"locators\": the pile needs at least one locator");
        }
        for (std::size_t l = 0; l < locators.size(); ++l) {
            // The test is on type alone; the range of a value is not looked at.
            for (const char* field : {"x", "y", "width", "height", "rotation"}) {
                if (!locators[l].contains(field) || !locators[l].at(field).is_number()) {
                    throw ContentError(asset.sourceFile, named + ".locators[" + std::to_string(l) + "] field \"" +
                                                             field + "\": a number is needed");
                }
            }
        }
    }
    // Runs after the loop, when all ids are known. Piles beyond this list are allowed.
    for (const char* needed : kGamePiles) {
        if (!ids.contains(needed)) {
            throw ContentError(asset.sourceFile, std::string("no pile \"") + needed + "\": the card stage needs it");
        }
    }
}

} // namespace

void PileCheck::Run(const std::vector<std::vector<BundleAsset>>& bundles) {
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (asset.path == kPilesPath) {
                CheckPiles(asset);
            }
        }
    }
}

} // namespace Content
