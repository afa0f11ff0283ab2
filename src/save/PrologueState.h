/*
 * Defines how far the prologue has been played, starting at Unplayed, which is also the
 * tolerant-enum fallback.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

enum class PrologueState : std::int32_t { Unplayed = 0, ContinuePlay = 1, Finished = 2, TransitionPlayed = 3 };
RUNTIME_ENUM(PrologueState, Unplayed, ContinuePlay, Finished, TransitionPlayed)
MIRELO_TOLERANT_ENUM(PrologueState, PrologueState::Unplayed)

} // namespace Talvorin
