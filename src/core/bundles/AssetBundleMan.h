#pragma once
// The content at run time: the current manifest, the loaded bundles, and every asset path
// and scene name of them, found by name. Static; Init runs once from the bootstrap.
#include "core/bundles/AssetBundleData.h"
#include "core/bundles/AssetBundleManifestPlus.h"
#include "core/bundles/AssetLoader.h"
#include "core/seams/IContentBackend.h"
#include "core/seams/ISceneFileBuilder.h"
#include "foundation/Seam.h"

#include "foundation/Result.h"
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/io/AssetBundle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
class Scene;
} // namespace Engine

namespace Talvorin {

class AssetBundleBehaviour;
class IProgress;

class AssetBundleMan {
public:
    using BundleMap = std::map<std::string, std::shared_ptr<AssetBundleData>, std::less<>>;

    static void Init(AssetBundleBehaviour* host);
    static const AssetBundleManifestPlus& Manifest();

    template <class T>
    static std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        std::string key = Engine::AssetBundle::ToLowerPath(assetName);
        const Engine::AssetBundle* bundle = FindBundleOfAsset(key);
        return bundle ? AssetLoader<T>::Load(*bundle, std::string(assetName)) : nullptr;
    }
    // The object template (prototype) at that path; none when no loaded bundle offers it.
    static Engine::GameObject* LoadPrefab(std::string_view assetName);
    template <class T>
    static T* LoadPrefabWithComponent(std::string_view assetName) {
        Engine::GameObject* prefab = LoadPrefab(assetName);
        return prefab ? prefab->GetComponent<T>() : nullptr;
    }
    static bool IsAssetLoaded(std::string_view name);
    // The first loaded asset of type T whose path contains the name (the hash is not used).
    template <class T>
    static std::shared_ptr<T> TryFindAsset(int /*assetHashCode*/, std::string_view assetName) {
        std::string needle = Engine::AssetBundle::ToLowerPath(assetName);
        for (const auto& [path, data] : assetMap()) {
            if (path.find(needle) == std::string::npos)
                continue;
            if (auto asset = LoadAsset<T>(path))
                return asset;
        }
        return nullptr;
    }

    static void RegisterBundle(std::shared_ptr<Engine::AssetBundle> bundle);
    static bool UnregisterBundle(const std::string& name, bool unloadAllLoadedObjects);
    static bool TryLoadLocalBundle(const AssetBundleManifestData& data, std::shared_ptr<Engine::AssetBundle>& bundle);
    static bool IsRequiredAndMissing(const AssetBundleManifestData& data);
    static bool IsCached(const AssetBundleManifestData& data);
    static std::string GetStreamingPath(const std::string& filename);
    static void ClearCache();

    // Shipped bundles whose file differs from the built-in manifest (length, CRC) or cannot be
    // read, and have no copy in the cache: logged at start, left unloaded until fetched again.
    static const std::vector<AssetBundleManifestData>& DamagedShippedBundles();
    // Empty when the file matches the manifest; otherwise what is wrong with it.
    static std::string ShippedBundleDamage(const AssetBundleManifestData& data);
    // Downloads them into the cache and installs them; the error when they cannot be had.
    static Engine::Task<std::optional<PlayFab::PlayFabError>> FetchDamagedShippedBundles();

    // Downloads and content updates.
    static Engine::Task<Result<std::string, PlayFab::PlayFabError>> GetContentURL(const std::string& bundleName,
                                                                                  const std::string& manifestHash);
    static std::int64_t GetDownloadSize(const std::vector<AssetBundleManifestData>& bundles);
    static Engine::Task<std::optional<PlayFab::PlayFabError>>
    DownloadBundlesAsync(std::vector<AssetBundleManifestData> bundles, std::string manifestHash, IProgress* progress);
    // None for a bundle the current manifest does not list.
    static std::optional<std::vector<AssetBundleManifestData>>
    GetUnloadedDependenciesForBundle(std::string_view bundleName);
    static void BundleDownloadFlowAsync(std::vector<AssetBundleManifestData> bundles, std::function<void()> onSuccess,
                                        std::function<void()> onFailure);
    static Engine::Task<std::optional<PlayFab::PlayFabError>>
    UpdateBackgroundContent(AssetBundleManifestPlus newManifest);
    static Engine::Task<bool> CheckForUpdates();
    static void PauseUpdateCheck(bool pause);

    // The services above the core; the defaults ask the backend client directly and show no dialog.
    static Seam<IContentBackend>& ContentBackend();
    static Seam<IBundleDownloadDialogs>& DownloadDialogs();
    // Builds a scene file of a loaded bundle; by default a scene file becomes one root object
    // named after the scene.
    static Seam<ISceneFileBuilder>& SceneFileBuilder();

    static const BundleMap& LoadedBundles() { return loadedBundles(); }
    static const BundleMap& AssetMap() { return assetMap(); }
    static const BundleMap& SceneMap() { return sceneMap(); }
    static const std::vector<AssetBundleManifestData>& Unregistered();
    static AssetBundleBehaviour* Behaviour();
    // Replaces the current manifest (the content update; tests).
    static void SetManifest(AssetBundleManifestPlus manifest);

private:
    static BundleMap& loadedBundles();
    static BundleMap& assetMap();
    static BundleMap& sceneMap();
    static const Engine::AssetBundle* FindBundleOfAsset(const std::string& lowerPath);
};

} // namespace Talvorin
