#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"

namespace Engine {
class Sprite;
}

namespace Talvorin {

// A backend-hosted picture fetched once, on the first ask, and remembered; an ask while that
// fetch runs gets none at once. A blank path never fetches.
class PlayFabSprite {
public:
    using SpritePtr = std::shared_ptr<Engine::Sprite>;
    explicit PlayFabSprite(std::string relativePath) : _uri(std::move(relativePath)) {}
    Engine::Task<SpritePtr> GetValue();

private:
    std::string _uri;
    bool _isFetchingMedia = false;
    std::shared_ptr<SpritePtr> _cachedMedia = std::make_shared<SpritePtr>();
};

} // namespace Talvorin
