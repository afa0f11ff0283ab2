/*
 * Fetches a picture through the shared image service on the first ask and answers later asks from
 * the stored result, which is null until a fetch succeeds.
 */
#include "liveops/community/PlayFabSprite.h"

#include "foundation/Logger.h"
#include "liveops/media/Assets.h"

namespace Talvorin {

Engine::Task<PlayFabSprite::SpritePtr> PlayFabSprite::GetValue() {
    if (!_isFetchingMedia) {
        // Never cleared, so a failed fetch is not tried again by this object.
        _isFetchingMedia = true;
        const bool blank = _uri.find_first_not_of(" \t\r\n") == std::string::npos;
        if (!blank) {
            auto cached = _cachedMedia;
            try {
                *cached = co_await Assets::InternalImageService().Get(_uri);
            } catch (const std::exception& e) {
                Logger::LogError("Could not find Image on PlayFab at " + _uri + ": " + e.what());
            }
            co_return *cached;
        }
    }
    co_return *_cachedMedia;
}

} // namespace Talvorin
