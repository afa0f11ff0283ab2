#pragma once
// Calls a chosen character onto the target's node, where it bumps.

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGameSummonNPCEffect : public BoardGameEffects {
public:
    BoardGameSummonNPCEffect();

    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;
    BoardGameCharacter SummonedNPC() const { return effectResult; }
    const BoardGamePath& Path() const { return path; }

    BoardGameCharacter effectResult = BoardGameCharacter::None;
    BoardGamePath path;
};

} // namespace Talvorin
