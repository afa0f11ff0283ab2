#pragma once
// One of the effects the mover may switch between in a turn: the move or a power-up.

#include <memory>

#include "boardgame/BoardGameEvents.h"
#include "boardgame/BoardGamePlayer.h"

namespace Talvorin {

class BoardGameEffects;
class BoardGameManager;

class BoardGameAvailableEffect {
public:
    BoardGameAvailableEffect(BoardGamePlayer::PowerUp* powerUp, BoardGameEffects* ownEffect,
                             BoardGameEvents::EventContext ctx);
    ~BoardGameAvailableEffect();

    BoardGameEffects* GetEffect();
    void CancelEffect(BoardGameManager& engine);
    // A move power-up takes the turn's roll plus its own amount, and the move's bump rule.
    void UpdateEffect(BoardGameAvailableEffect* defaultEntry, BoardGameManager& engine);

    BoardGamePlayer::PowerUp* powerup = nullptr;
    BoardGameEffects* effect = nullptr;
    bool isActive = false;
    BoardGameEvents::EventContext context;

private:
    std::unique_ptr<BoardGameEffects> mFallback;
};

} // namespace Talvorin
