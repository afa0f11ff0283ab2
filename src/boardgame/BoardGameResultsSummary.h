#pragma once
// What the results page shows of a finished game, copied out of the engine so the page does not
// hold it: won or lost, the winner's heart container with the places of its hearts, and the
// hearts the player won of each opponent.

#include <optional>
#include <utility>
#include <vector>

#include "boardgame/BoardGamePlayer.h"

namespace Talvorin {

class BoardGameManager;

struct BoardGameResultsSummary {
    bool win = false;
    // Set on a win.
    std::optional<BoardGamePlayer::HeartContainer> winning;
    std::vector<std::pair<BoardGameCharacter, std::int32_t>> hearts;

    // `win` is the game-over event's: a winner was named.
    static BoardGameResultsSummary FromGame(const BoardGameManager& game, bool win);
};

} // namespace Talvorin
