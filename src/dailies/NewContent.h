/*
 * Declares a three-state flag per key, moved on by SetAvailable and SetSeen, plus one scene index
 * shared between the keys.
 */
#pragma once
// New-content flags kept in integer player preferences.

#include <cstdint>
#include <string_view>

#include "runtime/Enum.h"

namespace Talvorin::NewContent {

// These numbers are what is stored, and the query functions compare with -1, 0 and 1 directly, so
// the values must not change.
enum class NewContentState : std::int32_t { None = -1, Available = 0, Seen = 1 };
RUNTIME_ENUM(NewContentState, None, Available, Seen)

inline constexpr std::int32_t END_SCENE_LIST = -1;
inline constexpr std::string_view kSpecialScenePopup = "SSP";
// Holds a scene index, not a NewContentState.
inline constexpr std::string_view kSpecialSceneIndex = "SSI";
inline constexpr std::string_view kBuyTrinketNotif = "BuyTrinketNotif";
inline constexpr std::string_view kSellTrinketNotif = "SellTrinketNotif";

void SetAvailable(std::string_view key, std::int32_t sceneIndex);
void SetSeen(std::string_view key);
void SetSceneIndex(std::int32_t sceneIndex);
bool IsNotSet(std::string_view key);
bool IsAvailable(std::string_view key);
bool IsSeen(std::string_view key);
std::int32_t GetNextAvailableSceneIndex();

} // namespace Talvorin::NewContent
