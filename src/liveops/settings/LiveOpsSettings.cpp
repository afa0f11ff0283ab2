/*
 * Holds one resolved settings record for the run and fills its empty addresses from the backend's
 * base address. LoadShipped reads the asset through FromJson, while Current builds a record from
 * the defaults if none is held yet. Both pass through Resolved; SetCurrent stores what it is given
 * unchanged, so its callers must resolve first.
 */
#include "liveops/settings/LiveOpsSettings.h"

#include <mutex>

#include "core/bundles/AssetBundleMan.h"
#include "core/bundles/TextAsset.h"
#include "engine/core/ResetRegistry.h"
#include "foundation/JsonConvert.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "runtime/Uri.h"
#include "sdk/playfab/PlayFabSettings.h"

namespace Talvorin {
namespace {

std::string TrimSlash(std::string_view base) {
    std::string text(base);
    // Strips all trailing slashes, so "host//" becomes "host" and appending "/collect" gives a
    // single slash.
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

std::optional<LiveOpsSettings>& Held() {
    static std::optional<LiveOpsSettings> held;
    // The static flag makes the reset callback register once, on the first call.
    static const bool registered = [] {
        Engine::ResetRegistry::Register("Talvorin.LiveOpsSettings", [] { held.reset(); });
        return true;
    }();
    (void)registered;
    return held;
}

} // namespace

std::optional<LiveOpsSettings> LiveOpsSettings::FromJson(std::string_view text) {
    try {
        return JsonConvert::FromJson<LiveOpsSettings>(Serializer::Parse(std::string(text)));
    } catch (const std::exception& e) {
        Logger::LogError(std::string("LiveOpsSettings: unreadable settings: ") + e.what());
        return std::nullopt;
    }
}

LiveOpsSettings LiveOpsSettings::Resolved(std::string_view backendBase) const {
    const std::string base = TrimSlash(backendBase);
    LiveOpsSettings out = *this;
    // Only empty members are filled, so resolving a second time with another base leaves the
    // earlier addresses in place.
    if (out.collectorBase.empty())
        out.collectorBase = base + "/collect";
    if (out.lobbyBase.empty())
        out.lobbyBase = base + "/lobby/v5";
    if (out.DownloadVareshApp.empty())
        out.DownloadVareshApp = base + "/varesh/download";
    if (out.webViewHosts.empty()) {
        Runtime::Uri uri;
        // A base that is no absolute address leaves the host list empty.
        if (Runtime::Uri::TryCreateAbsolute(base, uri))
            out.webViewHosts.push_back(uri.Host());
    }
    out.collectorBase = TrimSlash(out.collectorBase);
    out.lobbyBase = TrimSlash(out.lobbyBase);
    return out;
}

const LiveOpsSettings& LiveOpsSettings::Current() {
    auto& held = Held();
    // The base address is read just at this moment; a later change of backend shows only after the
    // record is replaced or reset. The returned reference points into the held record, so
    // SetCurrent changes what it shows.
    if (!held)
        held = LiveOpsSettings{}.Resolved(PlayFab::PlayFabSettings::GetBaseUrl());
    return *held;
}

void LiveOpsSettings::SetCurrent(LiveOpsSettings settings) { Held() = std::move(settings); }

void LiveOpsSettings::LoadShipped() {
    std::optional<LiveOpsSettings> shipped;
    if (auto asset = AssetBundleMan::LoadAsset<TextAsset>(kAssetPath))
        shipped = FromJson(asset->text);
    if (!shipped)
        Logger::LogError(std::string("The live-operations settings could not be read: ") + kAssetPath);
    // Missing asset and unreadable text both end in the defaults, so a record is held afterwards
    // in either case.
    SetCurrent(shipped.value_or(LiveOpsSettings{}).Resolved(PlayFab::PlayFabSettings::GetBaseUrl()));
}

} // namespace Talvorin
