#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "liveops/media/IFileBasedMediaCache.h"

namespace Talvorin {

// Backend-hosted videos by content path; the result is the path relative to the data folder.
class PlayFabVideoService {
public:
    explicit PlayFabVideoService(std::shared_ptr<IFileBasedMediaCache> cache) : Cache(std::move(cache)) {}
    Engine::Task<std::optional<std::string>> Get(std::string videoId);

private:
    std::shared_ptr<IFileBasedMediaCache> Cache;
};

} // namespace Talvorin
