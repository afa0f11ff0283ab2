#pragma once
// The computer characters' choices: uniform among the options that are not Cancel.

#include "boardgame/BoardGameOptions.h"

namespace Talvorin {

class BoardGamePlayer;
class BoardGameRandom;

class BoardGameDecisionMaker {
public:
    // One of the list's own options, or none when only Cancel is offered.
    const BoardGameOptions* MakeDecision(const BoardGameOptionList& options, const BoardGamePlayer* player,
                                         BoardGameRandom& random) const;
};

} // namespace Talvorin
