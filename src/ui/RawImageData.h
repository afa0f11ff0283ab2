#pragma once
// A texture of the asset bundles with the part of it to show.

#include "core/bundles/AssetBundleWrapper.h"
#include "engine/core/Rect.h"

#include <nlohmann/json.hpp>

namespace Talvorin {

struct RawImageData {
    TextureBundleWrapper texture;
    Engine::Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

// {"texture": {"mName": path}, "uvRect": {"x", "y", "width", "height"}}
void from_json(const nlohmann::json& json, RawImageData& data);

} // namespace Talvorin
