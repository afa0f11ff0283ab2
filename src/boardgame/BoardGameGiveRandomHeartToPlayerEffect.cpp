/*
 * Draws a whole number of hearts, chooses the character they concern, and passes both to
 * GiveHearts. HandleEffect stores the amount and the character in the object before it awaits, so
 * Amount, Character and ToString report the latest run.
 */
#include "boardgame/BoardGameGiveRandomHeartToPlayerEffect.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

// Leaves character at None; the other constructor sets a role and leaves pickRandomCharacter
// false. ChooseCharacter receives both values either way.
BoardGameGiveRandomHeartToPlayerEffect::BoardGameGiveRandomHeartToPlayerEffect(std::int32_t minimum,
                                                                               std::int32_t maximum, bool pickRandom)
    : BoardGameEffects(EffectType::GiveRandomHeartToPlayer), minAmount(minimum), maxAmount(maximum),
      pickRandomCharacter(pickRandom) {}

BoardGameGiveRandomHeartToPlayerEffect::BoardGameGiveRandomHeartToPlayerEffect(std::int32_t minimum,
                                                                               std::int32_t maximum, BoardGameRole role)
    : BoardGameEffects(EffectType::GiveRandomHeartToPlayer), character(role), minAmount(minimum), maxAmount(maximum) {}

BoardGameTask BoardGameGiveRandomHeartToPlayerEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                                   BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    // The 1 is added because Range leaves out its upper end: minimum 1 and maximum 3 call Range(1,
    // 4), which can give 1, 2 or 3.
    effectResult = engine.Random().Range(minAmount, maxAmount + 1);
    effectResult2 = BoardGameCharacter::None;
    // Must come before the await below, because the place is looked up from the character chosen
    // here.
    effectResult2 = ChooseCharacter(pickRandomCharacter, character, source, engine);
    co_await GiveHearts(source, target, engine, context, effectResult2,
                        PlaceWhereCharacterStands(source, target, effectResult2, engine), effectResult);
}

std::string BoardGameGiveRandomHeartToPlayerEffect::ToString() const {
    return "Effect:Give_Random_Heart Character:" + Runtime::EnumToString(character) +
           " MinAmount:" + std::to_string(minAmount) + " MaxAmount:" + std::to_string(maxAmount) +
           " pickrandom:" + BoardGameUtils::Bool(pickRandomCharacter) + " Hearts:" + std::to_string(effectResult) +
           " ResultCharacter:" + Runtime::EnumToString(effectResult2);
}

} // namespace Talvorin
