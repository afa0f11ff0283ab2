#pragma once
// The shared media services, each made on first use over its cache settings.

#include <memory>

#include "liveops/media/FileBasedMediaCacheSo.h"
#include "liveops/media/PlayFabRemoteImageService.h"
#include "liveops/media/PlayFabVideoService.h"

namespace Talvorin {

class Assets {
public:
    static PlayFabRemoteImageService& InternalImageService();
    static PlayFabVideoService& InternalVideoService();
    // The shipped cache settings: images of news, community and scenes; news videos.
    static std::shared_ptr<FileBasedMediaCacheSo> ImageCache();
    static std::shared_ptr<FileBasedMediaCacheSo> NewsVideoCache();
    // The backend image under the "app.connecting" dialog; none for an empty path, without dialog.
    static Engine::Task<PlayFabRemoteImageService::SpritePtr> GetImageWhileConnecting(std::string path);
    static void Configure(std::shared_ptr<FileBasedMediaCacheSo> imageCache,
                          std::shared_ptr<FileBasedMediaCacheSo> videoCache);
};

} // namespace Talvorin
