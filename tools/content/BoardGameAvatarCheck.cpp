/*
 * Checks the avatar data against the sprite sheets it refers to, once all bundles have been
 * collected. Run first indexes each asset whose JSON has a frames array, then passes the avatar
 * data to CheckAvatars, which finds the sheet of an avatar and hands its frame names to CheckClip.
 * The index holds pointers into the caller's bundles, which must stay unchanged while Run works.
 * The first problem throws a ContentError that gives the position in the data.
 */
#include "tools/content/BoardGameAvatarCheck.h"

#include <map>
#include <set>
#include <string>

#include "tools/content/ContentError.h"

namespace Content {

namespace {

// Swaps the extension for the sidecar's, matching the names AssetCollector gives:
// "Assets/Hero.png" becomes "Assets/Hero.sprite.json". A name without a dot just gets the ending
// added.
std::string SidecarOf(const std::string& picture) {
    const auto dot = picture.find_last_of('.');
    return (dot == std::string::npos ? picture : picture.substr(0, dot)) + ".sprite.json";
}

// Both bounds are included. A number written with a fraction, such as 1.0, is stored as floating
// point and fails even though its value is whole.
bool WholeIn(const Json& value, long long low, long long high) {
    return value.is_number_integer() && value.get<long long>() >= low && value.get<long long>() <= high;
}

// Each test looks for the key before reading it, because at() throws the JSON library's own error
// for a missing key, without the file and clip named here.
void CheckClip(const Json& clip, const std::set<std::string>& sheetFrames, const std::string& at,
               const std::string& file) {
    if (!clip.is_object() || !clip.contains("type") || !WholeIn(clip.at("type"), 0, 1)) {
        throw ContentError(file, at + " field \"type\": 0 (Idle) or 1 (Walk)");
    }
    if (!clip.contains("wrap") || !WholeIn(clip.at("wrap"), 1, 4)) {
        throw ContentError(file, at + " field \"wrap\": 1 Once, 2 Loop, 3 PingPong or 4 ClampForever");
    }
    if (!clip.contains("frameRate") || !clip.at("frameRate").is_number() || clip.at("frameRate").get<double>() <= 0) {
        throw ContentError(file, at + " field \"frameRate\": frames per second above 0");
    }
    // A missing key yields a null value, which then fails the array test below. The reference
    // keeps that temporary alive until the function ends.
    const Json& frames = clip.contains("frames") ? clip.at("frames") : Json();
    if (!frames.is_array() || frames.empty()) {
        throw ContentError(file, at + " field \"frames\": a clip needs at least one frame");
    }
    for (const Json& frame : frames) {
        if (!frame.is_string() || !sheetFrames.count(frame.get<std::string>())) {
            throw ContentError(file, at + " field \"frames\": the sprite sheet has no frame " + frame.dump());
        }
    }
}

void CheckAvatars(const BundleAsset& asset, const std::map<std::string, const BundleAsset*>& sidecars) {
    const Json& avatars = asset.json.contains("avatars") ? asset.json.at("avatars") : Json();
    if (!avatars.is_array()) {
        throw ContentError(asset.sourceFile, "field \"avatars\": a list of avatars is needed");
    }
    // Holds the avatar values met so far; insert reports false for a repeat, which is how a second
    // entry for the same avatar is caught.
    std::set<long long> seen;
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        const Json& avatar = avatars[i];
        std::string at = "avatars[" + std::to_string(i) + "]";
        if (!avatar.is_object() || !avatar.contains("name") || !WholeIn(avatar.at("name"), 0, 14)) {
            throw ContentError(asset.sourceFile, at + " field \"name\": an avatar value from 0 to 14");
        }
        const long long name = avatar.at("name").get<long long>();
        // From here on messages carry both position and value, for example "avatars[3] (avatar
        // 7)".
        at += " (avatar " + std::to_string(name) + ")";
        if (!seen.insert(name).second) {
            throw ContentError(asset.sourceFile, at + ": listed twice");
        }
        // Stays null when the key is missing or is not an object, so one test below covers all the
        // bad forms.
        const Json* sheet = avatar.contains("sheet") && avatar.at("sheet").is_object() ? &avatar.at("sheet") : nullptr;
        if (!sheet || !sheet->contains("mName") || !sheet->at("mName").is_string()) {
            throw ContentError(asset.sourceFile, at + " field \"sheet\": the frames' sprite sheet is needed");
        }
        const auto sidecar = sidecars.find(SidecarOf(sheet->at("mName").get<std::string>()));
        if (sidecar == sidecars.end()) {
            throw ContentError(asset.sourceFile, at + " field \"sheet\": not a sprite sheet with named frames");
        }
        std::set<std::string> sheetFrames;
        // The frames key can be read without a test because Run indexes an asset only after
        // finding a frames array in it.
        for (const Json& frame : sidecar->second->json.at("frames")) {
            sheetFrames.insert(frame.value("name", std::string()));
        }
        const Json& clips = avatar.contains("animations") ? avatar.at("animations") : Json();
        if (!clips.is_array()) {
            throw ContentError(asset.sourceFile, at + " field \"animations\": a list of clips is needed");
        }
        std::set<long long> types;
        for (std::size_t c = 0; c < clips.size(); ++c) {
            CheckClip(clips[c], sheetFrames, at + " animations[" + std::to_string(c) + "]", asset.sourceFile);
            // CheckClip has already proved that the type is 0 or 1, so this read cannot fail.
            // Several clips of one type are allowed; the set just records which types occur.
            types.insert(clips[c].at("type").get<long long>());
        }
        if (!types.count(0) || !types.count(1)) {
            throw ContentError(asset.sourceFile, at + " field \"animations\": an Idle and a Walk clip are needed");
        }
    }
}

} // namespace

// A build without an asset at kDataPath passes with nothing checked.
void BoardGameAvatarCheck::Run(const std::vector<std::vector<BundleAsset>>& bundles) {
    // The index is filled from all bundles before any avatar is checked, since the data and its
    // sheets may sit in different bundles in any order. If two bundles hold the same path, the
    // later one is used.
    std::map<std::string, const BundleAsset*> sidecars;
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (asset.json.is_object() && asset.json.contains("frames") && asset.json.at("frames").is_array()) {
                sidecars[asset.path] = &asset;
            }
        }
    }
    for (const auto& bundle : bundles) {
        for (const BundleAsset& asset : bundle) {
            if (asset.path == kDataPath) {
                CheckAvatars(asset, sidecars);
            }
        }
    }
}

} // namespace Content
