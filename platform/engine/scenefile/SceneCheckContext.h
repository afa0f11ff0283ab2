#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace Engine {

// What the checks of a scene file look up outside the file. An unset lookup or a negative
// count is not checked (a test reading a lone file, say).
struct SceneCheckContext {
    std::function<bool(std::string_view path)> assetExists;
    std::function<bool(std::string_view scene)> sceneExists;
    std::int32_t pricingTierCount = -1;
    std::int32_t pointTierCount = -1;
};

} // namespace Engine
