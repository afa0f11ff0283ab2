#pragma once
// The pages around a play as the play page asks for them: the opponent roulette before the
// game, the results page after it.

#include "boardgame/IBoardGamePages.h"

namespace Talvorin {

class BoardGamePages final : public IBoardGamePages {
public:
    bool ChooseOpponents(BoardGameView& container,
                         std::function<void(std::vector<BoardGameCharacter>)> onChosen) override;
    bool ShowResults(BoardGameView& container, const GameResult& result) override;
};

} // namespace Talvorin
