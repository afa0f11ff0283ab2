#pragma once

#include "liveops/media/Assets.h"
#include "ui/IVideoService.h"

namespace Talvorin {

// The video dialog's service: the shared backend-hosted video service of Assets, looked up at
// each call so a reconfigured or reset Assets is followed.
class AssetsVideoService final : public IVideoService {
public:
    Engine::Task<std::optional<std::string>> Get(std::string videoId) override {
        co_return co_await Assets::InternalVideoService().Get(std::move(videoId));
    }
};

} // namespace Talvorin
