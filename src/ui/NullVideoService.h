#pragma once

#include "ui/IVideoService.h"

namespace Talvorin {

// No video service wired: every video is unavailable, so the video dialog plays nothing.
class NullVideoService final : public IVideoService {
public:
    Engine::Task<std::optional<std::string>> Get(std::string) override { co_return std::nullopt; }
};

} // namespace Talvorin
