/*
 * Reads, checks, links and compares content manifests. Text enters through Read, which validates a
 * first parse before any dependency pointers are made; linking then points entries at others in
 * the same data vector. Those pointers tie a manifest to its own storage, so copying rebuilds them
 * and moving keeps them. CheckAcceptable decides whether one manifest may take the place of
 * another.
 */
#include "core/bundles/AssetBundleManifestPlus.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "foundation/Utils.h"

#include "engine/core/ResetRegistry.h"
#include "runtime/Format.h"

namespace Talvorin {

namespace {

// Also keeps out '_', the separator in FileName(), along with dots, slashes and capitals: "ui-2"
// passes, "UI_2" does not.
bool IsBundleName(const std::string& name) {
    if (name.empty())
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool IsHash(const std::string& hash) {
    if (hash.size() != 32)
        return false;
    for (char c : hash) {
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

AssetBundleManifestPlus::AssetBundleManifestPlus(const AssetBundleManifestPlus& other)
    : hash(other.hash), version(other.version), build(other.build), segment(other.segment), data(other.data) {
    // The copied entries still point into other.data, so they are linked again to this object's
    // own vector. mLinked stays false when the source was not linked.
    if (other.mLinked)
        SetAllDependencies();
}

AssetBundleManifestPlus& AssetBundleManifestPlus::operator=(const AssetBundleManifestPlus& other) {
    if (this != &other) {
        // Copying first links the entries inside a temporary; the move then hands over the
        // vector's buffer without relocating them, so the pointers stay right. A throw while
        // copying leaves this object as it was.
        AssetBundleManifestPlus copy(other);
        *this = std::move(copy);
    }
    return *this;
}

const AssetBundleManifestData* AssetBundleManifestPlus::GetAssetBundleManifestData(std::string_view baseName) const {
    for (const auto& entry : data) {
        if (entry.name == baseName)
            return &entry;
    }
    return nullptr;
}

// The returned entries are copies, but their dependency pointers still refer to this manifest's
// entries and last no longer than those do.
std::vector<AssetBundleManifestData> AssetBundleManifestPlus::GetBackgroundDownloadData() const {
    std::vector<AssetBundleManifestData> list;
    for (const auto& entry : data) {
        if (entry.DownloadInBackground())
            list.push_back(entry);
    }
    return list;
}

// Must run again after data grows or is reordered, because the pointers are addresses inside that
// vector.
void AssetBundleManifestPlus::SetAllDependencies() {
    for (auto& entry : data)
        entry.SetDependencies(data);
    mLinked = true;
}

std::string AssetBundleManifestPlus::ToString() const {
    std::string text = Runtime::Format("Hash:{0} Version:{1} Build:{2} Segment:{3} Assets:{4}\n", hash, version, build,
                                       segment, static_cast<std::int32_t>(data.size()));
    for (std::size_t i = 0; i < data.size(); ++i)
        text += "\t[" + std::to_string(i) + "] " + data[i].ToString() + "\n";
    return text;
}

std::optional<std::string> AssetBundleManifestPlus::ValidateSafe() const {
    // The manifest's own hash may be empty; an entry's hash may not.
    if (!hash.empty() && !IsHash(hash))
        return "manifest hash '" + hash + "' is not 32 hexadecimal digits";
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto& entry = data[i];
        if (!IsBundleName(entry.name))
            return "bundle " + std::to_string(i) + " has the name '" + entry.name + "'";
        if (!IsHash(entry.hash))
            return "bundle " + entry.name + " has the hash '" + entry.hash + "'";
        for (std::int32_t index : entry.indices) {
            // The sign is tested before the cast, which would wrap a negative value. With 3
            // entries, 0 to 2 pass and 3 is refused.
            if (index < 0 || static_cast<std::size_t>(index) >= data.size())
                return "bundle " + entry.name + " depends on position " + std::to_string(index);
        }
    }
    return std::nullopt;
}

std::optional<AssetBundleManifestPlus> AssetBundleManifestPlus::Read(std::string_view text, std::string_view what) {
    std::optional<AssetBundleManifestPlus> manifest;
    try {
        // Checked before the serializer's hook links the dependencies, which trusts the indices.
        auto tree = Serializer::Parse(text);
        AssetBundleManifestPlus raw;
        JsonConvert::Read(tree, raw);
        if (auto fault = raw.ValidateSafe()) {
            Logger::LogError("Refused the " + std::string(what) + " asset-bundle manifest: " + *fault);
            return std::nullopt;
        }
        manifest = Serializer::Deserialize<AssetBundleManifestPlus>(text);
        // When RegisterProcessor has not run, no hook has linked the entries, so it is done here.
        if (manifest && !manifest->mLinked)
            manifest->SetAllDependencies();
    } catch (const std::exception& e) {
        Logger::LogError("Unreadable " + std::string(what) + " asset-bundle manifest: " + e.what());
        return std::nullopt;
    }
    return manifest;
}

// Gives an empty string when serializing yields no value.
std::string AssetBundleManifestPlus::Write(const AssetBundleManifestPlus& manifest) {
    return Serializer::Serialize(manifest, false).value_or(std::string());
}

std::optional<PlayFab::PlayFabError>
AssetBundleManifestPlus::CheckAcceptable(const AssetBundleManifestPlus& candidate,
                                         const AssetBundleManifestPlus& current, std::string_view applicationVersion,
                                         const std::function<bool(const std::string&)>& playerIsInSegment) {
    if (Utils::IntApplicationVersion(applicationVersion) < candidate.version)
        return PlayFabCustomErrors::Make(PlayFabCustomErrors::ContentTooNewMessage);
    if (candidate.hash == current.hash)
        return PlayFabCustomErrors::Make(PlayFabCustomErrors::NoNewContentMessage);
    // An equal build passes if the hash differs: with current build 7, a candidate of 6 is
    // refused, while 7 and 8 go on.
    if (candidate.build < current.build)
        return PlayFabCustomErrors::Make(PlayFabCustomErrors::OldContentMessage);
    // An empty segment is open to every player; for a named one, an empty callback counts as not
    // being in it.
    if (!candidate.segment.empty() && !(playerIsInSegment && playerIsInSegment(candidate.segment)))
        return PlayFabCustomErrors::Make(PlayFabCustomErrors::ContentLocked);
    return std::nullopt;
}

void AssetBundleManifestPlus::RegisterProcessor() {
    // Keeps repeated calls from adding the hook twice; the reset entry clears it, so the next call
    // adds the hook again.
    static bool registered = false;
    static const Engine::ResetRegistration reset{"Talvorin.AssetBundleManifestPlusProcessor",
                                                 [] { registered = false; }};
    if (registered)
        return;
    registered = true;
    Serializer::AddAfterReadProcessor<AssetBundleManifestPlus>(
        [](AssetBundleManifestPlus& manifest) { manifest.SetAllDependencies(); });
}

} // namespace Talvorin
