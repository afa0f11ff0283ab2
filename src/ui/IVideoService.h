#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"

namespace Talvorin {

// Backend-hosted videos by content path, as files under the persistent data folder.
class IVideoService {
public:
    virtual ~IVideoService() = default;
    // The file's path relative to the persistent data folder; none when it is not available.
    virtual Engine::Task<std::optional<std::string>> Get(std::string videoId) = 0;
};

} // namespace Talvorin
