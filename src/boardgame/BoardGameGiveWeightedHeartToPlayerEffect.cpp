/*
 * Picks one of several heart amounts by weight, chooses a character, and passes both to
 * GiveHearts. The choices are added with AddWeightedHeart before HandleEffect runs; the run keeps
 * its outcome in the object, where ToString and the getters read it.
 */
#include "boardgame/BoardGameGiveWeightedHeartToPlayerEffect.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {
std::string BoardGameGiveWeightedHeartToPlayerEffect::WeightedHeart::ToString() const {
    return "Weight:" + std::to_string(weight) + " Amount:" + std::to_string(amount);
}

BoardGameGiveWeightedHeartToPlayerEffect::BoardGameGiveWeightedHeartToPlayerEffect(BoardGameRole role)
    : BoardGameEffects(EffectType::GiveWeightedHeartToPlayer), character(role) {}

BoardGameGiveWeightedHeartToPlayerEffect::BoardGameGiveWeightedHeartToPlayerEffect(bool pickRandom)
    : BoardGameEffects(EffectType::GiveWeightedHeartToPlayer), pickRandomCharacter(pickRandom) {}

void BoardGameGiveWeightedHeartToPlayerEffect::AddWeightedHeart(std::int32_t choiceWeight, std::int32_t heartAmount) {
    effectChoices.push_back(WeightedHeart{choiceWeight, heartAmount});
}

BoardGameTask BoardGameGiveWeightedHeartToPlayerEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                                     BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    // Cleared first, so a run without choices gives 0 hearts rather than the amount of an earlier
    // run. GiveHearts is still awaited with that 0.
    effectResult = 0;
    if (!effectChoices.empty()) {
        std::vector<std::int32_t> weights;
        weights.reserve(effectChoices.size());
        // The weights are copied in the order of effectChoices, because the roll returns a
        // position that is then used in that list. With choices (weight 1, amount 5) and (weight
        // 3, amount 10), position 1 gives 10 hearts.
        for (const auto& c : effectChoices) {
            weights.push_back(c.weight);
        }
        effectResult = effectChoices[static_cast<std::size_t>(engine.Random().WeightedRollExt(weights))].amount;
    }
    effectResult2 = BoardGameCharacter::None;
    effectResult2 = ChooseCharacter(pickRandomCharacter, character, source, engine);
    co_await GiveHearts(source, target, engine, context, effectResult2,
                        PlaceWhereCharacterStands(source, target, effectResult2, engine), effectResult);
}

std::string BoardGameGiveWeightedHeartToPlayerEffect::ToString() const {
    std::string choices;
    // Each choice ends with a line break, so the list takes one line per choice.
    for (const auto& c : effectChoices) {
        choices += c.ToString() + "\n";
    }
    return "Effect:Give_Weighted_Heart Character:" + Runtime::EnumToString(character) +
           " Amount:" + std::to_string(effectResult) + " pickrandom:" + BoardGameUtils::Bool(pickRandomCharacter) +
           " Choices:\n" + choices;
}

} // namespace Talvorin
