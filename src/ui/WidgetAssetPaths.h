/*
 * Each path is a named constant, and the list is built from those same constants, so a changed
 * path reaches both.
 */
#pragma once
// Content paths of the shared widgets and effects, in one list for the bundle check.
#include <array>
#include <string_view>

namespace Talvorin::WidgetAssetPaths {

inline constexpr const char* kTooltipBubble = "Assets/Art/UI/TooltipBubble.png";
inline constexpr const char* kScrim = "Assets/Art/UI/Scrim.png";
inline constexpr const char* kCoinParticle = "Assets/Art/Widgets/CoinParticle.png";
inline constexpr const char* kSpark = "Assets/Art/Widgets/Spark.png";
inline constexpr const char* kWheel = "Assets/Art/Widgets/Wheel.png";
inline constexpr const char* kDiamond = "Assets/Art/Widgets/Diamond.png";
inline constexpr const char* kRow = "Assets/Art/Widgets/Row.png";
inline constexpr const char* kTooltipSequences = "Assets/appdata/Tooltips/TooltipSequences.asset";

// The size is written out: a ninth path fails to compile until the 8 is raised, while removing one
// without lowering it leaves an empty string_view at the end.
inline constexpr std::array<std::string_view, 8> kLoaded = {
    kTooltipBubble, kScrim, kCoinParticle, kSpark, kWheel, kDiamond, kRow, kTooltipSequences,
};

} // namespace Talvorin::WidgetAssetPaths
