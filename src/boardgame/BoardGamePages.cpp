#include "boardgame/BoardGamePages.h"

#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGameOpponentDialog.h"
#include "boardgame/BoardGamePlayView.h"
#include "boardgame/BoardGameResultsView.h"
#include "boardgame/BoardGameView.h"

namespace Talvorin {

bool BoardGamePages::ChooseOpponents(BoardGameView& container,
                                     std::function<void(std::vector<BoardGameCharacter>)> onChosen) {
    auto* dialog =
        BoardGameOpponentDialog::Show([onChosen = std::move(onChosen)](const std::vector<BoardGameCharacter>& chosen) {
            if (onChosen) {
                onChosen(chosen);
            }
        });
    if (!dialog) {
        return false;
    }
    // The roulette picks the game's opponents, so a seeded game picks them the same way.
    if (auto* play = dynamic_cast<BoardGamePlayView*>(container.gameView.Get())) {
        Engine::Ref<BoardGamePlayView> page = play;
        dialog->randomRange = [page](int min, int maxExclusive) {
            return page ? page->LookStream().Range(min, maxExclusive) : min;
        };
    }
    return true;
}

bool BoardGamePages::ShowResults(BoardGameView& container, const GameResult& result) {
    // The play page still holds its game: the results copy what they show and draw the postcard
    // from the game's own stream now.
    auto* play = dynamic_cast<BoardGamePlayView*>(container.gameView.Get());
    BoardGameInstance* game = play ? play->Game() : nullptr;
    if (!game) {
        return false;
    }
    const bool win = result.winner != BoardGameCharacter::None;
    return BoardGameResultsView::Show(&container, BoardGameResultsSummary::FromGame(game->manager, win),
                                      game->manager.Random()) != nullptr;
}

} // namespace Talvorin
