/*
 * Gives each pile id one constant, so a misspelled name fails to compile instead of missing its
 * pile at run time.
 */
#pragma once
// The ids of the card piles on the tarot card stage.

#include <string_view>

namespace Talvorin::PileNames {

inline constexpr std::string_view InterpCard = "interpretationcard";
inline constexpr std::string_view PickStack = "shuffle_pick_stack";
inline constexpr std::string_view Offscreen0 = "offscreen_pile_0";
inline constexpr std::string_view Offscreen1 = "offscreen_pile_1";
inline constexpr std::string_view Offscreen2 = "offscreen_pile_2";
inline constexpr std::string_view Offscreen3 = "offscreen_pile_3";
// The strings behind these three say pile, not cut, so a text search for them has to use
// "shuffle_pile_".
inline constexpr std::string_view Cut0 = "shuffle_pile_0";
inline constexpr std::string_view Cut1 = "shuffle_pile_1";
inline constexpr std::string_view Cut2 = "shuffle_pile_2";
inline constexpr std::string_view CenterStack = "shuffle_center_stack";
inline constexpr std::string_view ShuffleMain = "shuffle_main";
inline constexpr std::string_view CenterCard = "shuffle_center_card";
// The layout ids are written as one word, without the underscores of the shuffle and offscreen
// ids.
inline constexpr std::string_view ThreeCardLayout = "3cardreading";
inline constexpr std::string_view HappinessLayout = "happinessreading";
inline constexpr std::string_view LoveLayout = "lovereading";
inline constexpr std::string_view SuccessLayout = "successreading";

} // namespace Talvorin::PileNames
