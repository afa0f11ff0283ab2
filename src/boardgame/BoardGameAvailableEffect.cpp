#include "boardgame/BoardGameAvailableEffect.h"

#include "boardgame/BoardGameGiveHeartToPlayerEffect.h"
#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameMoveEffect.h"
#include "boardgame/IBoardGameLog.h"

namespace Talvorin {

BoardGameAvailableEffect::BoardGameAvailableEffect(BoardGamePlayer::PowerUp* powerUp, BoardGameEffects* ownEffect,
                                                   BoardGameEvents::EventContext ctx)
    : powerup(powerUp), effect(ownEffect), context(ctx) {}

BoardGameAvailableEffect::~BoardGameAvailableEffect() = default;

BoardGameEffects* BoardGameAvailableEffect::GetEffect() {
    if (powerup && powerup->effect) {
        return powerup->effect.get();
    }
    if (effect) {
        return effect;
    }
    // Built on first need and kept, so callers get a non-null effect, and the same one each time.
    if (!mFallback) {
        mFallback = std::make_unique<BoardGameGiveHeartToPlayerEffect>(0, true);
    }
    return mFallback.get();
}

void BoardGameAvailableEffect::CancelEffect(BoardGameManager& engine) { GetEffect()->Cancel(engine); }

void BoardGameAvailableEffect::UpdateEffect(BoardGameAvailableEffect* defaultEntry, BoardGameManager& engine) {
    if (!powerup || !powerup->data ||
        (powerup->data->type != BoardGamePowerUpType::Move1Space &&
         powerup->data->type != BoardGamePowerUpType::Move2Space)) {
        return;
    }
    auto* own = dynamic_cast<BoardGameMoveEffect*>(powerup->effect.get());
    auto* turnMove = defaultEntry ? dynamic_cast<BoardGameMoveEffect*>(defaultEntry->GetEffect()) : nullptr;
    // A missing effect casts to null too, so it ends here like one of the wrong type.
    if (!own || !turnMove || !turnMove->HasMoveOption()) {
        engine.Log().Error("Powerup cannot be used");
        return;
    }
    // Assigned, not accumulated: amount 2 with a roll of 4 gives 6, however often this runs for
    // that turn.
    own->forcedRoll = powerup->data->effect.amount + turnMove->Roll();
    own->processBump = turnMove->processBump;
    own->Reset();
}

} // namespace Talvorin
