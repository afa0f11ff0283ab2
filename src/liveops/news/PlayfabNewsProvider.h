#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "liveops/news/MireloNewsItem.h"
#include "liveops/news/PlayFabNewsConverter.h"

namespace Talvorin {

class IMireloNewsProvider {
public:
    virtual ~IMireloNewsProvider() = default;
    virtual Engine::Task<std::vector<MireloNewsItem>> Get() = 0;
};

// The newest ten title-news records through the backend's retry loop; nothing when it gives up.
class PlayfabNewsProvider final : public IMireloNewsProvider {
public:
    static constexpr int kMaxItems = 10;
    static constexpr int kTimeoutMs = 18000;

    explicit PlayfabNewsProvider(PlayFabNewsConverter converter = PlayFabNewsConverter())
        : _converter(std::move(converter)) {}
    Engine::Task<std::vector<MireloNewsItem>> Get() override;

private:
    PlayFabNewsConverter _converter;
};

} // namespace Talvorin
