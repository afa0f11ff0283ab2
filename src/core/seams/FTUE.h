#pragma once
// The first-run tutorial sequences; each one's seen flag is the player preference named like
// the member.
#include "runtime/Enum.h"

namespace Talvorin {

enum class FTUE {
    Coins_And_Juicy_Choices = 0,
    Prologue_And_Routes = 1,
    Keys_And_BuyBook = 2,
    NavTabs_And_Tales = 3,
    TalesButton = 4,
};
RUNTIME_ENUM(FTUE, Coins_And_Juicy_Choices, Prologue_And_Routes, Keys_And_BuyBook, NavTabs_And_Tales, TalesButton)

} // namespace Talvorin
