/*
 * Declares an effect whose amount is fixed at construction while its character is chosen only when
 * the effect is handled.
 */
#pragma once
// A fixed number of hearts of one character, booked at the target's place.

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGameGiveHeartToPlayerEffect : public BoardGameEffects {
public:
    BoardGameGiveHeartToPlayerEffect(std::int32_t amount, bool pickRandomCharacter);
    BoardGameGiveHeartToPlayerEffect(std::int32_t amount, BoardGameRole referenceEntity);

    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;
    // None until HandleEffect has made its choice, so read it afterwards.
    BoardGameCharacter Character() const { return effectResult; }
    std::int32_t Amount() const { return amount; }

    // Input for the choice of character, together with pickRandomCharacter; each constructor sets
    // one of the two.
    BoardGameRole referenceEntity = BoardGameRole::None;
    bool pickRandomCharacter = false;
    BoardGameCharacter effectResult = BoardGameCharacter::None;
    std::int32_t amount = 0;
};

} // namespace Talvorin
