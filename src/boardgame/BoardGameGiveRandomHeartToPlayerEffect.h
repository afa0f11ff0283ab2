/*
 * Declares the effect that gives a drawn number of hearts, keeping its settings and the outcome of
 * its latest run side by side.
 */
#pragma once
// A number of hearts drawn from [min, max], both ends possible.

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGameGiveRandomHeartToPlayerEffect : public BoardGameEffects {
public:
    BoardGameGiveRandomHeartToPlayerEffect(std::int32_t minAmount, std::int32_t maxAmount, bool pickRandomCharacter);
    BoardGameGiveRandomHeartToPlayerEffect(std::int32_t minAmount, std::int32_t maxAmount, BoardGameRole character);

    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;
    std::int32_t Amount() const { return effectResult; }
    BoardGameCharacter Character() const { return effectResult2; }

    BoardGameRole character = BoardGameRole::None;
    // The hearts drawn by HandleEffect; 0 until it has run.
    std::int32_t effectResult = 0;
    std::int32_t minAmount = 0;
    std::int32_t maxAmount = 0;
    bool pickRandomCharacter = false;
    // The character chosen by HandleEffect, as opposed to character, which is the role asked for.
    // None until a run has chosen one.
    BoardGameCharacter effectResult2 = BoardGameCharacter::None;
};

} // namespace Talvorin
