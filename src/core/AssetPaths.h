#pragma once
// Content paths the core loads by name and the screens' templates it places, in one list so a
// check can walk them against the shipped bundles' indices.
#include <span>
#include <string_view>

namespace Talvorin::AssetPaths {

// The header overlay, placed under the application manager when the screen layer registered it.
inline constexpr const char* kGameOverlayTemplate = "Assets/Prefabs/UI/GameOverlay.prefab";

} // namespace Talvorin::AssetPaths
