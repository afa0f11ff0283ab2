/*
 * Keeps the table of loaded asset bundles and answers which of them holds an asset or a scene.
 * Init chooses a manifest, loads the bundles that are on the device and hooks the scenes into the
 * SceneManager. Later downloads go through DownloadBundlesAsync, which fetches the whole batch
 * before it swaps old bundles for new ones. CheckForUpdates feeds it from the backend's manifest,
 * BundleDownloadFlowAsync from a caller's list with a dialog. All of them work on one shared
 * State, so Init has to run first: it supplies the manifest and the host that downloads run on.
 */
#include "core/bundles/AssetBundleMan.h"

#include "core/bundles/AssetBundleBehaviour.h"
#include "core/bundles/AssetBundleConst.h"
#include "core/bundles/AssetBundleInstaller.h"
#include "core/bundles/AssetBundleRequest.h"
#include "core/bundles/IProgress.h"
#include "core/localization/LocalizationManager.h"
#include "core/seams/IContentBackend.h"

#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "foundation/Utils.h"
#include "sdk/playfab/PlayFabClientAPI.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/io/BundleCache.h"
#include "engine/io/BundleWebRequest.h"
#include "engine/io/Crc32.h"
#include "engine/io/Device.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAssets.h"

#include "runtime/Format.h"

#include <filesystem>

namespace Talvorin {

namespace {

std::string ErrorText(const PlayFab::PlayFabError& error) { return error.GenerateErrorReport(); }

// Until the backend layers install theirs: the content address straight from the client, once.
class DirectContentBackend final : public IContentBackend {
public:
    // Ignores the two numbers that GetContentURL passes. The callbacks hold their own copies of
    // the completion source, since the answer may come after this function has returned. A reply
    // without an address becomes an empty string, not an error.
    Engine::Task<Result<std::string, PlayFab::PlayFabError>> GetContentDownloadUrl(const std::string& key, int,
                                                                                   int) override {
        Engine::TaskCompletionSource<Result<std::string, PlayFab::PlayFabError>> source;
        PlayFab::ClientModels::GetContentDownloadUrlRequest request;
        request.Key = key;
        PlayFab::PlayFabClientAPI::GetContentDownloadUrl(
            request,
            [source](const PlayFab::ClientModels::GetContentDownloadUrlResult& result) mutable {
                source.TrySetResult(Result<std::string, PlayFab::PlayFabError>::FromResult(result.URL.value_or("")));
            },
            [source](const PlayFab::PlayFabError& error) mutable {
                source.TrySetResult(Result<std::string, PlayFab::PlayFabError>::FromError(error));
            });
        return source.GetTask();
    }
    // This backend can't log in and reports that as an error, so CheckForUpdates stops at its
    // first step until another backend is installed.
    Engine::Task<std::optional<PlayFab::PlayFabError>> LoginToPlayFab() override {
        return Engine::FromResult(
            std::optional<PlayFab::PlayFabError>(PlayFabCustomErrors::Make(PlayFab::kNotLoggedInMessage)));
    }
    std::optional<AssetBundleManifestPlus> TitleDataManifest() override { return std::nullopt; }
    bool IsClientUpdateAvailable() override { return false; }
    bool PlayerIsInSegment(const std::string&) override { return false; }
    void ResetNewsCooldown() override {}
};

// Opens nothing; BundleDownloadFlowAsync takes the null dialog to mean a download without any
// display.
class NoDialogs final : public IBundleDownloadDialogs {
public:
    std::shared_ptr<IBundleDownloadDialog> Open(const std::string&, const std::string&) override { return nullptr; }
};

// Ignores the scene's text and creates a single object with the scene's name, so that a scene
// change works without a real builder.
class RootObjectScenes final : public ISceneFileBuilder {
public:
    bool Build(std::string_view name, std::string, Engine::Scene&) override {
        Engine::GameObject::Create(std::string(name));
        return true;
    }
};

// The three maps share one AssetBundleData per registered bundle: loadedBundles by bundle name,
// assetMap by lower-case path, sceneMap by SceneKey. UnregisterBundle compares these pointers to
// tell whose key it is, so a bundle must not be entered with separate copies.
struct State {
    AssetBundleManifestPlus manifest;
    AssetBundleMan::BundleMap loadedBundles;
    AssetBundleMan::BundleMap assetMap;
    AssetBundleMan::BundleMap sceneMap;
    Engine::Ref<AssetBundleBehaviour> behaviour;
    // The entries of the bundles that the latest swap in DownloadBundlesAsync took out, kept for
    // putting them back.
    std::vector<AssetBundleManifestData> unregistered;
    // Shipped bundles that failed to load in Init; emptied once FetchDamagedShippedBundles has
    // succeeded.
    std::vector<AssetBundleManifestData> damagedShipped;
    // The number AddSceneSource gave, or -1 while no source has been added.
    int sceneSource = -1;
};

// Built on first use, so it exists whichever static initializer asks for it first.
State& S() {
    static State state;
    return state;
}

const Engine::ResetRegistration kReset{"Talvorin.AssetBundleMan", [] { S() = State(); }};

// Reduces a scene path to the key of sceneMap: "Scenes/Board.unity" becomes "board". A name that
// starts with its only dot is kept whole, since cutting there would leave nothing.
std::string SceneKey(std::string_view scenePath) {
    auto slash = scenePath.find_last_of('/');
    std::string_view file = slash == std::string_view::npos ? scenePath : scenePath.substr(slash + 1);
    auto dot = file.find_last_of('.');
    if (dot != std::string_view::npos && dot != 0)
        file = file.substr(0, dot);
    return Engine::AssetBundle::ToLowerPath(file);
}

// Finds the full path behind a key, as the bundle reads scenes by path while sceneMap only knows
// the key. The result is empty when the bundle has no such scene, which UnregisterBundle uses as a
// test.
std::string ScenePathIn(const Engine::AssetBundle& bundle, std::string_view key) {
    for (const auto& path : bundle.GetAllScenePaths()) {
        if (SceneKey(path) == key)
            return path;
    }
    return {};
}

std::optional<AssetBundleManifestPlus> ReadBuiltIn() {
    return AssetBundleManifestPlus::Read(AssetBundleConst::kDefaultManifest(), "built-in");
}

// The callbacks look in S() each time they are called, so scenes of bundles swapped in or out
// later are seen without adding the source again. The guard keeps a second Init from adding it
// twice.
void InstallSceneSource() {
    if (S().sceneSource >= 0)
        return;
    Engine::SceneManager::SceneSource source;
    source.contains = [](std::string_view name) {
        return S().sceneMap.count(Engine::AssetBundle::ToLowerPath(name)) > 0;
    };
    source.path = [](std::string_view name) {
        auto it = S().sceneMap.find(Engine::AssetBundle::ToLowerPath(name));
        return it == S().sceneMap.end() ? std::string() : ScenePathIn(*it->second->bundle, it->first);
    };
    // Answers false both for a scene no bundle holds and for one whose text can't be read; only
    // the second is logged.
    source.build = [](std::string_view name, Engine::Scene& scene) {
        std::string key = Engine::AssetBundle::ToLowerPath(name);
        auto it = S().sceneMap.find(key);
        if (it == S().sceneMap.end())
            return false;
        auto text = it->second->bundle->LoadText(ScenePathIn(*it->second->bundle, key));
        if (!text.ok()) {
            Logger::LogError("Scene " + std::string(name) + " could not be read: " + text.error());
            return false;
        }
        return AssetBundleMan::SceneFileBuilder()->Build(name, std::move(text).value(), scene);
    };
    S().sceneSource = Engine::SceneManager::AddSceneSource(std::move(source));
}

} // namespace

void AssetBundleMan::Init(AssetBundleBehaviour* host) {
    AssetBundleManifestPlus::RegisterProcessor();
    S().behaviour = host;

    std::optional<AssetBundleManifestPlus> builtIn = ReadBuiltIn();
    if (!builtIn) {
        Logger::LogError("The built-in asset-bundle manifest could not be read");
        // An empty manifest lets start-up go on; a stored one can still win below if its build is
        // higher than the empty one's.
        builtIn = AssetBundleManifestPlus();
    }
    std::optional<AssetBundleManifestPlus> stored;
    if (Engine::PlayerPrefs::HasKey(AssetBundleConst::kManifestKey))
        stored =
            AssetBundleManifestPlus::Read(Engine::PlayerPrefs::GetString(AssetBundleConst::kManifestKey), "stored");

    // The stored manifest wins only with a strictly higher build: stored 12 against built-in 11 is
    // taken, 12 against 12 is not. This way a newly installed application isn't held back by an
    // older manifest from an earlier run.
    S().manifest = stored && stored->build > builtIn->build ? *stored : *builtIn;
    // A manifest naming a required bundle that is neither shipped nor cached can't be run from
    // what is on the device, so the built-in one is used instead.
    for (const auto& entry : S().manifest.data) {
        if (IsRequiredAndMissing(entry)) {
            S().manifest = *builtIn;
            // The assignment above replaced the list this loop is walking, so it must not take
            // another step.
            break;
        }
    }

    for (const auto& entry : S().manifest.data) {
        std::shared_ptr<Engine::AssetBundle> bundle;
        try {
            // False means the bundle is simply not on the device, which is no error at this point;
            // an exception means a copy is there but can't be used.
            if (TryLoadLocalBundle(entry, bundle))
                RegisterBundle(bundle);
        } catch (const std::exception& e) {
            // A damaged copy must not stop start-up; it is fetched again from the content server.
            if (entry.InStreamingAssetsFolder()) {
                Logger::LogError("Shipped asset bundle " + entry.FileName() +
                                 " is damaged and is fetched again from the content server: " + e.what());
                S().damagedShipped.push_back(entry);
            } else {
                Logger::LogError("Asset bundle " + entry.FileName() +
                                 " could not be loaded and is skipped: " + e.what());
            }
            // Drops the cached copies under this file name, so a broken one neither counts as
            // cached in a later download nor is tried again at the next start.
            Engine::BundleCache::ClearAllCachedVersions(entry.FileName());
        }
    }

    InstallSceneSource();
    Engine::TextAssets::SetFontResolver([](const std::string& name) { return TryFindAsset<Engine::Font>(0, name); });
    Engine::TextAssets::SetSpriteSheetResolver(
        [](const std::string& name) { return TryFindAsset<Engine::SpriteSheet>(0, name); });
}

const AssetBundleManifestPlus& AssetBundleMan::Manifest() { return S().manifest; }

// Changes only the manifest in memory. Loaded bundles stay and keep the entry they were registered
// with, and nothing is written to PlayerPrefs.
void AssetBundleMan::SetManifest(AssetBundleManifestPlus manifest) { S().manifest = std::move(manifest); }

// These three give the live maps, not copies, so a change made through them changes what the
// lookups find.
AssetBundleMan::BundleMap& AssetBundleMan::loadedBundles() { return S().loadedBundles; }
AssetBundleMan::BundleMap& AssetBundleMan::assetMap() { return S().assetMap; }
AssetBundleMan::BundleMap& AssetBundleMan::sceneMap() { return S().sceneMap; }
const std::vector<AssetBundleManifestData>& AssetBundleMan::Unregistered() { return S().unregistered; }
AssetBundleBehaviour* AssetBundleMan::Behaviour() { return S().behaviour.Get(); }

// Expects a path that is already lower case, as LoadPrefab passes it; one with capitals is not
// found.
const Engine::AssetBundle* AssetBundleMan::FindBundleOfAsset(const std::string& lowerPath) {
    auto it = S().assetMap.find(lowerPath);
    return it == S().assetMap.end() ? nullptr : it->second->bundle.get();
}

Engine::GameObject* AssetBundleMan::LoadPrefab(std::string_view assetName) {
    std::string key = Engine::AssetBundle::ToLowerPath(assetName);
    const Engine::AssetBundle* bundle = FindBundleOfAsset(key);
    return bundle ? bundle->LoadTemplate(key) : nullptr;
}

bool AssetBundleMan::IsAssetLoaded(std::string_view name) {
    return S().assetMap.count(Engine::AssetBundle::ToLowerPath(name)) > 0;
}

void AssetBundleMan::RegisterBundle(std::shared_ptr<Engine::AssetBundle> bundle) {
    if (!bundle)
        return;
    const std::string name = bundle->name();
    auto data = std::make_shared<AssetBundleData>();
    data->bundle = bundle;
    // The entry is copied, because the manifest may be replaced while the bundle stays loaded. It
    // comes from the manifest in force now, so that has to be the right one before registering.
    if (const auto* entry = S().manifest.GetAssetBundleManifestData(name))
        data->manifestData = *entry;
    S().loadedBundles[name] = data;

    for (const auto& asset : bundle->GetAllAssetNames()) {
        std::string path = Engine::AssetBundle::ToLowerPath(asset);
        if (S().assetMap.count(path))
            Logger::LogError("Multiple assets named " + path + " found!");
        // The bundle registered last takes the key even when the path was already there;
        // UnregisterBundle can hand it back later.
        S().assetMap[path] = data;
    }
    for (const auto& scene : bundle->GetAllScenePaths()) {
        std::string key = SceneKey(scene);
        if (S().sceneMap.count(key))
            Logger::LogError("Multiple scenes named " + key + " found!");
        S().sceneMap[key] = data;
    }
}

bool AssetBundleMan::UnregisterBundle(const std::string& name, bool unloadAllLoadedObjects) {
    auto it = S().loadedBundles.find(name);
    if (it == S().loadedBundles.end())
        return false;
    // Holds the data past the erase below. The bundle leaves loadedBundles before takeOver
    // searches it, or it could be chosen as its own successor.
    std::shared_ptr<AssetBundleData> data = it->second;
    S().loadedBundles.erase(it);

    // A key another bundle registered later stays with that bundle; a key this bundle
    // served goes back to another loaded bundle that still holds it.
    auto takeOver = [](const std::string& key, bool scene) -> std::shared_ptr<AssetBundleData> {
        for (const auto& [otherName, other] : S().loadedBundles) {
            bool holds = scene ? !ScenePathIn(*other->bundle, key).empty() : other->bundle->Contains(key);
            if (holds)
                return other;
        }
        return nullptr;
    };
    for (const auto& asset : data->bundle->GetAllAssetNames()) {
        std::string path = Engine::AssetBundle::ToLowerPath(asset);
        auto found = S().assetMap.find(path);
        // Say A and then B registered the same path. Removing A finds B's data here and leaves the
        // key alone; removing B finds its own and gives the key to A.
        if (found == S().assetMap.end() || found->second != data)
            continue;
        if (auto other = takeOver(path, false))
            found->second = other;
        else
            S().assetMap.erase(found);
    }
    for (const auto& scene : data->bundle->GetAllScenePaths()) {
        std::string key = SceneKey(scene);
        auto found = S().sceneMap.find(key);
        if (found == S().sceneMap.end() || found->second != data)
            continue;
        if (auto other = takeOver(key, true))
            found->second = other;
        else
            S().sceneMap.erase(found);
    }
    // Unloaded last, since the loops above still read its asset names and scene paths.
    data->bundle->Unload(unloadAllLoadedObjects);
    return true;
}

// A hash that can't be parsed counts as not cached, so such an entry is one to be downloaded.
bool AssetBundleMan::IsCached(const AssetBundleManifestData& data) {
    auto version = Engine::Hash128::TryParse(data.hash);
    return version && Engine::BundleCache::IsVersionCached(data.FileName(), *version);
}

bool AssetBundleMan::IsRequiredAndMissing(const AssetBundleManifestData& data) {
    constexpr std::uint32_t mask = static_cast<std::uint32_t>(AssetBundleManifestDataFlags::InStreamingAssetsFolder) |
                                   static_cast<std::uint32_t>(AssetBundleManifestDataFlags::Required);
    // Both bits are masked and only Required may remain. An entry that is required and shipped
    // keeps both bits and fails the comparison, and an optional one lacks the Required bit;
    // neither has its cache looked up.
    return (data.flags & mask) == static_cast<std::uint32_t>(AssetBundleManifestDataFlags::Required) && !IsCached(data);
}

std::string AssetBundleMan::GetStreamingPath(const std::string& filename) {
    return Utils::CombinePaths(
        {Engine::Files::StreamingAssetsPath(), std::string(AssetBundleConst::kPlatformName), filename});
}

// Answers an empty string for an intact file, otherwise the reason as text. The size is compared
// first, so a file cut short is found without reading all of it for the checksum.
std::string AssetBundleMan::ShippedBundleDamage(const AssetBundleManifestData& data) {
    const std::string path = GetStreamingPath(data.FileName());
    std::error_code ec;
    // With the error code a missing file is reported as text, where the other form of file_size
    // would throw.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return "cannot read " + path + ": " + ec.message();
    if (static_cast<std::int64_t>(size) != data.length)
        return path + " holds " + std::to_string(size) + " bytes, the manifest names " + std::to_string(data.length);
    if (data.crc == 0) // as for downloads: a manifest without a checksum skips it
        return {};
    auto crc = Engine::Crc32::OfFile(path);
    if (!crc)
        return crc.error();
    if (*crc != data.crc)
        return path + " has CRC " + std::to_string(*crc) + ", the manifest names " + std::to_string(data.crc);
    return {};
}

// Takes the shipped file if it is intact, otherwise a cached copy. Returns false with a null
// bundle when an entry that isn't shipped has no cached copy, and throws when a copy is damaged or
// can't be opened. Callers need to handle both outcomes.
bool AssetBundleMan::TryLoadLocalBundle(const AssetBundleManifestData& data,
                                        std::shared_ptr<Engine::AssetBundle>& bundle) {
    bundle = nullptr;
    // A shipped file that is not the one the build named is never opened; a copy fetched
    // again into the cache stands in for it.
    const std::string damage = data.InStreamingAssetsFolder() ? ShippedBundleDamage(data) : std::string();
    if (data.InStreamingAssetsFolder() && damage.empty()) {
        auto loaded = Engine::AssetBundle::LoadFromFile(GetStreamingPath(data.FileName()));
        if (!loaded.ok())
            throw std::runtime_error(loaded.error());
        bundle = loaded.value();
    } else if (data.InStreamingAssetsFolder() && !IsCached(data)) {
        // Reached only when the shipped file failed its check, so damage holds the reason.
        throw std::runtime_error(damage);
    } else if (IsCached(data)) {
        Engine::BundleWebRequest request(data.FileName(), data.Hash128(), 0);
        request.Send();
        // Blocks until the request is done, so the caller has the bundle on return without
        // awaiting anything. It also keeps the local request alive while the lambda refers to it.
        Engine::HttpClient::Instance().PollUntil([&request] { return request.isDone(); });
        if (!request.bundle())
            throw std::runtime_error(request.error().empty() ? "no bundle came of the cached file" : request.error());
        bundle = request.bundle();
    }
    return bundle != nullptr;
}

const std::vector<AssetBundleManifestData>& AssetBundleMan::DamagedShippedBundles() { return S().damagedShipped; }

// On failure the list is kept, so calling again tries the same bundles. An empty list is a success
// without any download.
Engine::Task<std::optional<PlayFab::PlayFabError>> AssetBundleMan::FetchDamagedShippedBundles() {
    if (S().damagedShipped.empty())
        co_return std::nullopt;
    // The list is passed by value, so the download works on its own copy.
    auto download = DownloadBundlesAsync(S().damagedShipped, S().manifest.hash, nullptr);
    auto error = co_await download;
    if (error) {
        Logger::LogError("The damaged shipped asset bundles could not be fetched again: " + ErrorText(*error));
        co_return error;
    }
    S().damagedShipped.clear();
    co_return std::nullopt;
}

void AssetBundleMan::ClearCache() {
    // Names are collected first because UnregisterBundle erases from the map this loop walks.
    // Shipped bundles and those without a manifest entry stay loaded.
    std::vector<std::string> cached;
    for (const auto& [name, data] : S().loadedBundles) {
        if (data->manifestData && !data->manifestData->InStreamingAssetsFolder() && IsCached(*data->manifestData))
            cached.push_back(name);
    }
    for (const auto& name : cached)
        UnregisterBundle(name, false);
    Engine::BundleCache::ClearCache();
}

// This and the two functions below each create their seam on the first call, with a plain default
// from the top of the file, and hand out that same seam from then on.
Seam<IContentBackend>& AssetBundleMan::ContentBackend() {
    static auto& seam = Seam<IContentBackend>::Create<DirectContentBackend>("Talvorin.AssetBundleMan.ContentBackend");
    return seam;
}

Seam<IBundleDownloadDialogs>& AssetBundleMan::DownloadDialogs() {
    static auto& seam = Seam<IBundleDownloadDialogs>::Create<NoDialogs>("Talvorin.AssetBundleMan.DownloadDialogs");
    return seam;
}

Seam<ISceneFileBuilder>& AssetBundleMan::SceneFileBuilder() {
    static auto& seam = Seam<ISceneFileBuilder>::Create<RootObjectScenes>("Talvorin.AssetBundleMan.SceneFileBuilder");
    return seam;
}

Engine::Task<Result<std::string, PlayFab::PlayFabError>>
AssetBundleMan::GetContentURL(const std::string& bundleName, const std::string& manifestHash) {
    // The key is made of the platform, the manifest's hash and the file name in that order, so the
    // same bundle has a different key under each manifest hash.
    std::string key = Utils::CombinePaths({std::string(AssetBundleConst::kPlatformName), manifestHash, bundleName});
    return ContentBackend()->GetContentDownloadUrl(key, 5000, 3);
}

// Counts only what still has to be fetched: with entries of 3000000 and 2000000 bytes and the
// first one cached, the answer is 2000000.
std::int64_t AssetBundleMan::GetDownloadSize(const std::vector<AssetBundleManifestData>& bundles) {
    std::int64_t total = 0;
    for (const auto& entry : bundles) {
        if (!IsCached(entry))
            total += entry.length;
    }
    return total;
}

// Works in stages: get all addresses, fetch all files, take out the old bundles, load the new
// ones, then install them. Up to the end of the fetch a failure leaves the loaded bundles
// untouched; after that the old ones are loaded again. No value means success.
Engine::Task<std::optional<PlayFab::PlayFabError>>
AssetBundleMan::DownloadBundlesAsync(std::vector<AssetBundleManifestData> bundles, std::string manifestHash,
                                     IProgress* progress) {
    auto batch = std::make_shared<AssetBundleRequest>(progress, 1);
    // Disposes the batch on each way out, including the early error returns.
    struct DisposeOnReturn {
        std::shared_ptr<AssetBundleRequest> batch;
        ~DisposeOnReturn() { batch->Dispose(); }
    } guard{batch};

    for (const auto& entry : bundles) {
        // Addresses are asked for one after another, and the first that fails ends the whole
        // batch.
        auto addressTask = GetContentURL(entry.FileName(), manifestHash);
        auto address = co_await addressTask;
        if (address.IsError())
            co_return address.error;
        batch->AddRequest(address.result, entry);
    }

    auto* host = Behaviour();
    if (!host) {
        // The general download error is returned, and its HttpStatus text carries the actual
        // cause.
        PlayFab::PlayFabError error = PlayFabCustomErrors::Make(PlayFabCustomErrors::AssetBundleDownloadMessage);
        error.HttpStatus = "no bundle host";
        co_return error;
    }
    auto sendTask = batch->GetTask(*host);
    auto sent = co_await sendTask;
    if (sent.IsError()) {
        PlayFab::PlayFabError error = PlayFabCustomErrors::Make(PlayFabCustomErrors::AssetBundleDownloadMessage);
        error.HttpStatus = sent.error->ToString();
        co_return error;
    }

    // Each old bundle is remembered with the entry it was registered with, so a failed swap
    // puts back exactly what was running.
    S().unregistered.clear();
    for (const auto& entry : bundles) {
        auto loaded = S().loadedBundles.find(entry.name);
        // Read before UnregisterBundle removes the record. Bundles that weren't loaded don't get
        // into the list, so a failed swap won't load them.
        std::optional<AssetBundleManifestData> previous;
        if (loaded != S().loadedBundles.end())
            previous = loaded->second->manifestData.value_or(entry);
        if (UnregisterBundle(entry.name, false))
            S().unregistered.push_back(previous.value_or(entry));
    }

    auto fresh = batch->LoadBundles();
    // All or nothing: if 3 bundles were asked for and 2 could be loaded, those 2 are unloaded
    // again and the old ones come back from the device.
    if (fresh.size() < bundles.size()) {
        for (auto& bundle : fresh)
            bundle->Unload(true);
        for (const auto& entry : S().unregistered) {
            std::shared_ptr<Engine::AssetBundle> bundle;
            // Caught for each bundle, so one that can't be put back doesn't keep the others out.
            try {
                if (TryLoadLocalBundle(entry, bundle))
                    AssetBundleInstaller::Install(bundle, true);
            } catch (const std::exception& e) {
                Logger::LogError("Asset bundle " + entry.FileName() + " could not be put back: " + e.what());
            }
        }
        // The same error is returned whatever kept a bundle from loading.
        co_return PlayFabCustomErrors::Make(PlayFabCustomErrors::CRCMisMatchMessage);
    }
    for (auto& bundle : fresh)
        AssetBundleInstaller::Install(bundle, true);
    co_return std::nullopt;
}

// No value means the manifest doesn't know the bundle; an empty list means everything is loaded.
// Dependencies come before the bundle itself: if A needs B and C and only B is loaded, the answer
// is C, A.
std::optional<std::vector<AssetBundleManifestData>>
AssetBundleMan::GetUnloadedDependenciesForBundle(std::string_view bundleName) {
    const auto* entry = S().manifest.GetAssetBundleManifestData(bundleName);
    if (!entry)
        return std::nullopt;
    std::vector<AssetBundleManifestData> missing;
    for (const auto* dependency : entry->Dependencies()) {
        if (!S().loadedBundles.count(dependency->name))
            missing.push_back(*dependency);
    }
    if (!S().loadedBundles.count(entry->name))
        missing.push_back(*entry);
    return missing;
}

void AssetBundleMan::BundleDownloadFlowAsync(std::vector<AssetBundleManifestData> bundles,
                                             std::function<void()> onSuccess, std::function<void()> onFailure) {
    // The lambda captures nothing and takes its data as parameters, because the closure is gone
    // when this function returns while the coroutine may still be running. Parameters are kept in
    // the coroutine itself.
    auto flow = [](std::vector<AssetBundleManifestData> list, std::function<void()> success,
                   std::function<void()> failure) -> Engine::Task<void> {
        // Measured before the download, since entries that are cached afterwards would count as 0.
        std::int64_t size = GetDownloadSize(list);
        // Shown as it stands when there is no LocalizationManager to give the text.
        std::string description = "::assetbundles.downloading";
        if (auto* localization = LocalizationManager::Instance())
            description = localization->GetText("assetbundles.downloading", DataBase::Common);
        // 1048576 bytes make one MB, so 5242880 bytes read "5.0 MB".
        std::string sizeText = Runtime::Format("{0:0.0}", static_cast<double>(size) / 1048576.0) + " MB";
        auto dialog = DownloadDialogs()->Open(description, sizeText);

        // The object lives in the coroutine, so the plain pointer given to DownloadBundlesAsync
        // holds until the await below is over.
        struct DialogProgress final : IProgress {
            std::shared_ptr<IBundleDownloadDialog> dialog;
            void SetProgress(float value) override {
                if (dialog)
                    dialog->SetProgress(value);
            }
        } progress;
        progress.dialog = dialog;

        auto download = DownloadBundlesAsync(list, S().manifest.hash, &progress);
        auto error = co_await download;
        // Closed before the callbacks run, so what they open doesn't meet this dialog.
        if (dialog)
            dialog->Close();
        if (error) {
            Logger::LogWarning("Asset bundle download problem " + ErrorText(*error));
            if (failure)
                failure();
        } else if (success) {
            success();
        }
    };
    Engine::Forget(flow(std::move(bundles), std::move(onSuccess), std::move(onFailure)));
}

Engine::Task<std::optional<PlayFab::PlayFabError>>
AssetBundleMan::UpdateBackgroundContent(AssetBundleManifestPlus newManifest) {
    auto* backend = &ContentBackend().Get();
    // Judged against the manifest in force before anything is fetched; a refusal is returned as
    // the error and changes nothing.
    if (auto refused = AssetBundleManifestPlus::CheckAcceptable(
            newManifest, S().manifest, Engine::Device::ApplicationVersion(),
            [backend](const std::string& segment) { return backend->PlayerIsInSegment(segment); }))
        co_return refused;

    auto background = newManifest.GetBackgroundDownloadData();
    if (!background.empty()) {
        // Uses the new manifest's hash for the addresses, though S().manifest is still the old one
        // at this point.
        auto download = DownloadBundlesAsync(background, newManifest.hash, nullptr);
        auto error = co_await download;
        if (error)
            co_return error;
    }

    for (const auto& entry : newManifest.data) {
        auto loaded = S().loadedBundles.find(entry.name);
        if (loaded == S().loadedBundles.end())
            continue;
        const auto& recorded = loaded->second->manifestData;
        // A bundle registered without an entry is kept: nothing says it is stale.
        if (recorded && !recorded->Required() && recorded->hash != entry.hash)
            UnregisterBundle(entry.name, false);
    }

    // Taken over only after the background download has worked, so a failure above leaves the old
    // manifest in force.
    S().manifest = std::move(newManifest);
    // Stored under the key Init reads, where it is used at the next start if its build is higher
    // than the built-in one.
    Engine::PlayerPrefs::SetString(AssetBundleConst::kManifestKey, AssetBundleManifestPlus::Write(S().manifest));
    Engine::PlayerPrefs::Save();
    ContentBackend()->ResetNewsCooldown();
    co_return std::nullopt;
}

// Returns true only when a new manifest was taken over. A failed login, a waiting client update,
// an unusable or refused manifest and a failed download all give false.
Engine::Task<bool> AssetBundleMan::CheckForUpdates() {
    auto* backend = &ContentBackend().Get();
    auto loginTask = backend->LoginToPlayFab();
    auto login = co_await loginTask;
    // A value here is the login's error; an empty optional means it worked.
    if (login) {
        Logger::LogWarning("CheckForUpdates() - Error updating title data " + ErrorText(*login));
        co_return false;
    }
    if (backend->IsClientUpdateAvailable())
        co_return false;
    auto manifest = backend->TitleDataManifest();
    if (!manifest) {
        Logger::LogError("CheckForUpdates() - the title data holds no usable asset-bundle manifest");
        co_return false;
    }
    auto update = UpdateBackgroundContent(std::move(*manifest));
    auto error = co_await update;
    if (error) {
        // Errors with the client-side code end the check without a warning; others are logged.
        if (static_cast<int>(error->Error) != PlayFab::kClientSideErrorCode)
            Logger::LogWarning("CheckForUpdates() - Error downloading content " + ErrorText(*error));
        co_return false;
    }
    co_return true;
}

// Does nothing when there is no host, for example before Init.
void AssetBundleMan::PauseUpdateCheck(bool pause) {
    if (auto* host = Behaviour())
        host->PauseUpdateCheck(pause);
}

} // namespace Talvorin
