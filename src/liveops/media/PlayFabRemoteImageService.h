#pragma once
// Backend-hosted images by content path, each downloaded once into the image cache and read
// from its file afterwards. PNG paths are stored as PNG, every other path as JPEG (quality 75).

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "liveops/media/IFileBasedMediaCache.h"

namespace Engine {
class Sprite;
struct ImageData;
} // namespace Engine

namespace Talvorin {

class PlayFabRemoteImageService {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;
    explicit PlayFabRemoteImageService(std::shared_ptr<IFileBasedMediaCache> cache) : Cache(std::move(cache)) {}

    // None when the image cannot be had; a path outside the cache's folders asks for nothing.
    Engine::Task<SpritePtr> Get(std::string id);

    SpritePtr LoadFromFile(const std::string& id) const;
    static bool IsPNG(const std::string& imagePath);

private:
    Engine::Task<SpritePtr> DownloadToFile(std::string id, std::string remoteUrl);
    void SaveToFile(const std::string& id, const Engine::ImageData& image, bool skipCompression) const;

    std::shared_ptr<IFileBasedMediaCache> Cache;
};

} // namespace Talvorin
