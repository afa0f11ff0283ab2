#pragma once
// One choice of a decision: a path to walk, an effect to run, a character to call, or cancel.

#include <cstdint>
#include <string>
#include <vector>

#include "boardgame/BoardGameNode.h"
#include "core/boardgame/BoardGameCharacter.h"
#include "runtime/Enum.h"

namespace Talvorin {

class BoardGameEffects;

struct BoardGameOptions {
    enum class OptionType : std::int32_t { Move = 0, SelectEffect = 1, SelectCharacter = 2, Cancel = 3 };
    RUNTIME_NESTED_ENUM(OptionType, Move, SelectEffect, SelectCharacter, Cancel)

    OptionType optionType = OptionType::Move;
    BoardGamePath path;
    BoardGameEffects* effect = nullptr;
    BoardGameCharacter character = BoardGameCharacter::None;

    std::string ToString() const;
};

using BoardGameOptionList = std::vector<BoardGameOptions>;

} // namespace Talvorin
