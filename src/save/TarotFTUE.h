/*
 * Numbers the three TarotFTUE states from 0 to 2 and names NotStarted in the tolerant-enum macro.
 */
#pragma once

#include <cstdint>

#include "runtime/Enum.h"
#include "save/TolerantEnum.h"

namespace Talvorin {

class TarotFTUE {
public:
    enum class FTUE_State : std::int32_t { NotStarted = 0, ReadingCompleted = 1, Completed = 2 };
    RUNTIME_NESTED_ENUM(FTUE_State, NotStarted, ReadingCompleted, Completed)
};

MIRELO_TOLERANT_ENUM(TarotFTUE::FTUE_State, TarotFTUE::FTUE_State::NotStarted)

} // namespace Talvorin
