/*
 * Gives a fixed number of hearts of one character to a player. HandleEffect first settles which
 * character, then awaits the shared GiveHearts step with the amount.
 */
#include "boardgame/BoardGameGiveHeartToPlayerEffect.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

// Leaves referenceEntity at None; the other constructor leaves pickRandomCharacter false.
BoardGameGiveHeartToPlayerEffect::BoardGameGiveHeartToPlayerEffect(std::int32_t heartAmount, bool pickRandom)
    : BoardGameEffects(EffectType::GiveHeartToPlayer), pickRandomCharacter(pickRandom), amount(heartAmount) {}

BoardGameGiveHeartToPlayerEffect::BoardGameGiveHeartToPlayerEffect(std::int32_t heartAmount, BoardGameRole reference)
    : BoardGameEffects(EffectType::GiveHeartToPlayer), referenceEntity(reference), amount(heartAmount) {}

BoardGameTask BoardGameGiveHeartToPlayerEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                             BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    // Cleared first, so a repeated effect does not show its previous character while the new one
    // is chosen.
    effectResult = BoardGameCharacter::None;
    effectResult = ChooseCharacter(pickRandomCharacter, referenceEntity, source, engine);
    // A target without a location has its hearts booked under place None. The target itself must
    // not be null.
    co_await GiveHearts(source, target, engine, context, effectResult,
                        target->location ? target->location->place : BoardGameNodePlace::None, amount);
}

std::string BoardGameGiveHeartToPlayerEffect::ToString() const {
    return "Effect:Give_To_Heart ReferenceEntity:" + Runtime::EnumToString(referenceEntity) +
           " pickrandom:" + BoardGameUtils::Bool(pickRandomCharacter) + " Hearts:" + std::to_string(amount) +
           " ResultCharacter:" + Runtime::EnumToString(effectResult);
}

} // namespace Talvorin
