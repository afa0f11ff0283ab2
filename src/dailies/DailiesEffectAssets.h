#pragma once
// Content paths of the reward effects' pictures: the dissolve's noise mask and burn edge, and
// the pictures it reveals or burns away.

#include <array>
#include <string_view>

namespace Talvorin::DailiesEffectAssets {

inline constexpr const char* kDissolveMask = "Assets/Art/Dailies/DissolveMask.png";
inline constexpr const char* kDissolveEdge = "Assets/Art/Dailies/DissolveEdge.png";
inline constexpr const char* kCheck = "Assets/Art/Dailies/Check.png";
inline constexpr const char* kLock = "Assets/Art/Icons/Lock.png";

inline constexpr std::array<std::string_view, 4> kLoaded = {kDissolveMask, kDissolveEdge, kCheck, kLock};

} // namespace Talvorin::DailiesEffectAssets
