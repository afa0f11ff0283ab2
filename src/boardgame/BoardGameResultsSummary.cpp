/*
 * Fills the summary by value from the game's getters, with one heart count for each selected
 * opponent in the order the game lists them.
 */
#include "boardgame/BoardGameResultsSummary.h"

#include "boardgame/BoardGameManager.h"

namespace Talvorin {

BoardGameResultsSummary BoardGameResultsSummary::FromGame(const BoardGameManager& game, bool win) {
    BoardGameResultsSummary summary;
    summary.win = win;
    if (win) {
        // A win may come without a container: win is then true while winning stays empty, so
        // readers must test both.
        if (const auto* winning = game.GetWinningDate()) {
            summary.winning = *winning;
        }
    }
    for (BoardGameCharacter character : game.GetSelectedNPCs()) {
        summary.hearts.emplace_back(character, game.GetPlayerHearts(character));
    }
    return summary;
}

} // namespace Talvorin
