/*
 * Keeps one shared set of media cache settings and the image and video services built over them.
 * Each part is made when first asked for, a service pulling in its cache settings, so Configure
 * has to drop the services for new settings to take effect. A registered reset empties the whole
 * set in the same way.
 */
#include "liveops/media/Assets.h"

#include "engine/core/ResetRegistry.h"
#include "ui/MessageBox.h"
#include "ui/ModalDialog.h"

namespace Talvorin {
namespace {

struct Held {
    std::shared_ptr<FileBasedMediaCacheSo> imageCache;
    std::shared_ptr<FileBasedMediaCacheSo> videoCache;
    std::unique_ptr<PlayFabRemoteImageService> images;
    std::unique_ptr<PlayFabVideoService> videos;
};

// The holder is allocated once and emptied in place, so this reference stays valid across a reset,
// while references to the services do not.
Held& State() {
    static Held* held = [] {
        auto* h = new Held();
        Engine::ResetRegistry::Register("Talvorin.Assets", [h] { *h = Held(); });
        return h;
    }();
    return *held;
}

std::shared_ptr<FileBasedMediaCacheSo> Make(std::int32_t size, std::vector<std::string> types,
                                            std::vector<std::string> folders) {
    auto cache = std::make_shared<FileBasedMediaCacheSo>();
    cache->cacheSize = size;
    cache->fileTypes = std::move(types);
    cache->directoryNames = std::move(folders);
    return cache;
}

} // namespace

std::shared_ptr<FileBasedMediaCacheSo> Assets::ImageCache() {
    auto& held = State();
    if (!held.imageCache)
        held.imageCache =
            Make(24, {"*.png", "*.jpg", "*.jpeg"}, {"news", "community", "merch", "scenes", "urlImageCacheDirectory"});
    return held.imageCache;
}

std::shared_ptr<FileBasedMediaCacheSo> Assets::NewsVideoCache() {
    auto& held = State();
    if (!held.videoCache)
        held.videoCache = Make(4, {"*.mp4"}, {"news"});
    return held.videoCache;
}

// Ask for the services again after this call, as it destroys the ones handed out before. A null
// argument brings the default settings back on the next ask.
void Assets::Configure(std::shared_ptr<FileBasedMediaCacheSo> imageCache,
                       std::shared_ptr<FileBasedMediaCacheSo> videoCache) {
    auto& held = State();
    held = Held();
    held.imageCache = std::move(imageCache);
    held.videoCache = std::move(videoCache);
}

// The path is taken by value so that the coroutine owns it across the wait.
Engine::Task<PlayFabRemoteImageService::SpritePtr> Assets::GetImageWhileConnecting(std::string path) {
    if (path.empty())
        co_return nullptr;
    ModalDialog* busy = MessageBox::ShowNoButtonDialog("app.connecting");
    auto sprite = co_await InternalImageService().Get(std::move(path));
    if (busy)
        busy->Shutdown();
    co_return sprite;
}

PlayFabRemoteImageService& Assets::InternalImageService() {
    auto& held = State();
    if (!held.images)
        held.images = std::make_unique<PlayFabRemoteImageService>(ImageCache());
    return *held.images;
}

PlayFabVideoService& Assets::InternalVideoService() {
    auto& held = State();
    if (!held.videos)
        held.videos = std::make_unique<PlayFabVideoService>(NewsVideoCache());
    return *held.videos;
}

} // namespace Talvorin
