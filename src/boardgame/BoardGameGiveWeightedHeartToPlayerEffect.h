/*
 * Declares the effect that gives a heart amount picked by weight, with its list of choices and the
 * outcome of its latest run.
 */
#pragma once
// A number of hearts picked by weight among authored choices.

#include <vector>

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGameGiveWeightedHeartToPlayerEffect : public BoardGameEffects {
public:
    // One possible outcome: weight only steers the roll, amount is the number of hearts given.
    struct WeightedHeart {
        std::int32_t weight = 0;
        std::int32_t amount = 0;
        std::string ToString() const;
    };

    explicit BoardGameGiveWeightedHeartToPlayerEffect(BoardGameRole character);
    explicit BoardGameGiveWeightedHeartToPlayerEffect(bool pickRandomCharacter);
    void AddWeightedHeart(std::int32_t choiceWeight, std::int32_t amount);

    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;
    std::int32_t Amount() const { return effectResult; }
    BoardGameCharacter Character() const { return effectResult2; }

    // Kept in the order added; the rolled position refers to this order. May be empty, which gives
    // 0 hearts.
    std::vector<WeightedHeart> effectChoices;
    BoardGameRole character = BoardGameRole::None;
    std::int32_t effectResult = 0;
    bool pickRandomCharacter = false;
    BoardGameCharacter effectResult2 = BoardGameCharacter::None;
};

} // namespace Talvorin
