#pragma once
// One of several effects drawn by weight; no decision, no event of its own.

#include <memory>
#include <vector>

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGamePickRandomEffectEffect : public BoardGameEffects {
public:
    BoardGamePickRandomEffectEffect();
    // A weight below 0 keeps the effect's own.
    void AddEffectChoice(std::unique_ptr<BoardGameEffects> effect, std::int32_t choiceWeight);

    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;

    std::vector<std::unique_ptr<BoardGameEffects>> effectChoices;
};

} // namespace Talvorin
