#pragma once
// A bundle archive opened for reading (the format is in docs/bundles.md): its index, and
// its assets found by content path in any letter case.

#include "engine/io/ImageData.h"
#include "engine/io/IoResult.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;

namespace Engine {

class GameObject;

class AssetBundle {
public:
    // A missing, truncated or corrupt archive, or a missing or malformed bundle.json,
    // gives an error value.
    static IoResult<std::shared_ptr<AssetBundle>> LoadFromFile(const std::string& path);

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;
    ~AssetBundle();

    const std::string& name() const { return mName; }
    const std::string& path() const { return mPath; }
    // Unique to this opening of the archive: a bundle opened again after an update gets
    // a new one, so nothing made from the old archive can pass for the new one's.
    std::uint64_t serial() const { return mSerial; }
    // Every content path the bundle offers (its assets, then its templates), original case.
    std::vector<std::string> GetAllAssetNames() const;
    const std::vector<std::string>& GetAllScenePaths() const { return mScenes; }
    const std::vector<std::string>& templates() const { return mTemplates; }
    const std::vector<std::string>& dependencies() const { return mDependencies; }

    // Any letter case: "assets/foo/bar.json" finds "Assets/Foo/Bar.json".
    bool Contains(std::string_view contentPath) const;
    bool IsTemplate(std::string_view contentPath) const;

    IoResult<std::vector<std::uint8_t>> LoadBytes(std::string_view contentPath) const;
    IoResult<std::string> LoadText(std::string_view contentPath) const;
    IoResult<nlohmann::json> LoadJson(std::string_view contentPath) const;
    IoResult<ImageData> LoadImage(std::string_view contentPath) const;
    // The template this bundle offers at that path, from the registered builders
    // (Engine::Templates); null when the bundle lists no template there or none is registered.
    GameObject* LoadTemplate(std::string_view contentPath) const;

    // Closes the archive; later loads fail. The hooks hear whether the objects already
    // made from this bundle (textures, sounds) are to be dropped too.
    void Unload(bool unloadAllLoadedObjects);
    bool isLoaded() const { return mArchive != nullptr; }

    using UnloadHook = std::function<void(const AssetBundle&, bool unloadAllLoadedObjects)>;
    static int AddUnloadHook(UnloadHook hook);
    static void RemoveUnloadHook(int id);

    static std::string ToLowerPath(std::string_view path);

private:
    AssetBundle() = default;

    std::string mPath;
    std::string mName;
    std::vector<std::string> mAssets;
    std::vector<std::string> mScenes;
    std::vector<std::string> mTemplates;
    std::vector<std::string> mDependencies;
    std::unordered_map<std::string, std::uint64_t> mEntries;     // lower-case asset path -> zip index
    std::unordered_map<std::string, std::size_t> mTemplateIndex; // lower-case path -> mTemplates
    zip* mArchive = nullptr;
    std::uint64_t mSerial = 0;
};

} // namespace Engine
