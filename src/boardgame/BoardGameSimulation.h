#pragma once
// One whole game played inline: every answer, the human's too, comes from a decision maker
// drawing on the game's stream, so a seed always gives the same game. Each event's log text
// goes to the sink.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "boardgame/BoardGameBoardAsset.h"
#include "boardgame/BoardGameRules.h"
#include "core/boardgame/BoardGameCharacter.h"

namespace Talvorin {

class IBoardGameLog;

class BoardGameSimulation {
public:
    struct Result {
        std::string error; // set when the game could not be set up
        bool won = false;  // the human won
        int events = 0;
        BoardGameCharacter winner = BoardGameCharacter::None;
    };
    static const std::vector<BoardGameCharacter>& DefaultOpponents();

    static Result Play(const BoardGameBoardAsset& board, const BoardGameRules& rules, std::uint32_t seed,
                       const std::function<void(const std::string&)>& eventText = {},
                       const std::vector<BoardGameCharacter>& opponents = DefaultOpponents(),
                       IBoardGameLog* log = nullptr);
};

} // namespace Talvorin
