#pragma once
// The board game's pages around a play: who the three opponents are before it, what the player
// sees after it. The play page asks; the pages that answer are installed by the game's wiring.

#include <functional>
#include <vector>

#include "core/boardgame/BoardGameCharacter.h"

namespace Talvorin {

class BoardGameView;

class IBoardGamePages {
public:
    struct GameResult {
        BoardGameCharacter winner = BoardGameCharacter::None; // None: nobody won
        BoardGameCharacter date = BoardGameCharacter::None;   // the opponent the player won
    };
    virtual ~IBoardGamePages() = default;
    // False when no choice is offered; the play page then draws the three itself.
    virtual bool ChooseOpponents(BoardGameView& container,
                                 std::function<void(std::vector<BoardGameCharacter>)> onChosen) = 0;
    // False when there is no results page; the play page then goes back to the landing page.
    virtual bool ShowResults(BoardGameView& container, const GameResult& result) = 0;
};

} // namespace Talvorin
