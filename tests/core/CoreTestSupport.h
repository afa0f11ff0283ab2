#pragma once
// Shared set-up of the core's tests: the build's shipped bundles as the streaming assets,
// and bundles made on the spot in the local bundle cache.
#include "core/bundles/AssetBundleManifestPlus.h"
#include "core/seams/IContentBackend.h"

#include "tests/harness/LocalHttpServer.h"

#include "tests/engine/io/BundleTestSupport.h"

#include "engine/core/Tasks.h"
#include "engine/io/BundleCache.h"
#include "engine/io/Files.h"
#include "engine/io/Hash128.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace CoreTest {

inline std::string BinaryDir() {
    const char* dir = std::getenv("MIRELO_BINARY_DIR");
    return dir ? dir : ".";
}

inline void UseShippedBundles() { Engine::Files::SetStreamingAssetsPath(BinaryDir() + "/apps/mirelo/StreamingAssets"); }

// A copy of the shipped bundles in `folder`, used as the streaming assets from now on (to damage
// one of them); returns the path of the bundle file `fileName` in it.
inline std::filesystem::path UseShippedCopy(const std::filesystem::path& folder, const std::string& fileName) {
    std::filesystem::copy(BinaryDir() + "/apps/mirelo/StreamingAssets", folder,
                          std::filesystem::copy_options::recursive);
    Engine::Files::SetStreamingAssetsPath(folder.string());
    return folder / "android" / fileName;
}

// Writes a bundle into the local cache at `hash`; returns the archive's path.
inline std::string CacheBundle(const IoTest::BundleSpec& spec, const std::string& hash) {
    auto version = Engine::Hash128::Parse(hash);
    std::string path = Engine::BundleCache::PathFor(spec.name + "_" + hash, version);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    IoTest::WriteBundle(path, spec);
    return path;
}

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline PlayFab::PlayFabError BackendError(const std::string& message) {
    PlayFab::PlayFabError error;
    error.Error = static_cast<PlayFab::PlayFabErrorCode>(1134);
    error.ErrorMessage = message;
    return error;
}

// The content server: every key of the build's server tree at /content/<key>.
class ServedContent final : public Talvorin::IContentBackend {
public:
    Testing::LocalHttpServer server;
    std::vector<std::string> keys;
    std::string failKey; // this key's address is refused

    void Serve(const std::string& key, std::string bytes) {
        Testing::LocalHttpServer::Reply reply;
        reply.body = std::move(bytes);
        reply.contentType = "application/octet-stream";
        server.Answer("/content/" + key, reply);
    }
    void ServeFromBuild(const std::string& key) { Serve(key, ReadFile(BinaryDir() + "/content-out/server/" + key)); }

    Engine::Task<Talvorin::Result<std::string, PlayFab::PlayFabError>>
    GetContentDownloadUrl(const std::string& key, int timeoutMs, int retryCount) override {
        keys.push_back(key + " " + std::to_string(timeoutMs) + " " + std::to_string(retryCount));
        if (key.find(failKey) != std::string::npos && !failKey.empty())
            return Engine::FromResult(
                Talvorin::Result<std::string, PlayFab::PlayFabError>::FromError(BackendError("ContentNotFound")));
        return Engine::FromResult(
            Talvorin::Result<std::string, PlayFab::PlayFabError>::FromResult(server.Url("/content/" + key)));
    }
    Engine::Task<std::optional<PlayFab::PlayFabError>> LoginToPlayFab() override {
        return Engine::FromResult(std::optional<PlayFab::PlayFabError>());
    }
    std::optional<Talvorin::AssetBundleManifestPlus> TitleDataManifest() override { return std::nullopt; }
    bool IsClientUpdateAvailable() override { return false; }
    bool PlayerIsInSegment(const std::string&) override { return false; }
    void ResetNewsCooldown() override { ++newsResets; }
    int newsResets = 0;
};

} // namespace CoreTest
