/*
 * Owns a set of effects and offers them as options when it is handled. The choices have to be
 * added beforehand, since the options are built from the list once, at the start of handling.
 */
#pragma once
// The target chooses one of several effects (or cancels).

#include <memory>
#include <vector>

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGamePickEffectEffect : public BoardGameEffects {
public:
    explicit BoardGamePickEffectEffect(bool shuffleOptionOrder);
    void AddEffectChoice(std::unique_ptr<BoardGameEffects> effect);

    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;

    std::vector<std::unique_ptr<BoardGameEffects>> effectChoices;
    bool shuffleOptionOrder = false;
};

} // namespace Talvorin
