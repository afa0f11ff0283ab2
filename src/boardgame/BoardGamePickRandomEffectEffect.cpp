/*
 * Draws one of its owned effects by weight from the game's random stream and runs it to its end.
 * The weight is stored on the effect itself, so the list and its weights cannot get out of step.
 * An empty list runs nothing and still ends in Success.
 */
#include "boardgame/BoardGamePickRandomEffectEffect.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {
BoardGamePickRandomEffectEffect::BoardGamePickRandomEffectEffect() : BoardGameEffects(EffectType::PickRandomEffect) {}

void BoardGamePickRandomEffectEffect::AddEffectChoice(std::unique_ptr<BoardGameEffects> effect,
                                                      std::int32_t choiceWeight) {
    if (!effect) {
        return;
    }
    // A choiceWeight of 0 replaces the effect's own weight; -1 leaves it as it was.
    if (choiceWeight >= 0) {
        effect->weight = choiceWeight;
    }
    effectChoices.push_back(std::move(effect));
}

BoardGameTask BoardGamePickRandomEffectEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                            BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    if (!effectChoices.empty()) {
        // weights[i] belongs to effectChoices[i], which is why the result of the roll can index
        // the effects directly.
        std::vector<std::int32_t> weights;
        weights.reserve(effectChoices.size());
        for (const auto& c : effectChoices) {
            weights.push_back(c->weight);
        }
        BoardGameEffects* chosen =
            effectChoices[static_cast<std::size_t>(engine.Random().WeightedRollExt(weights))].get();
        co_await chosen->HandleEffect(source, target, engine, context);
    }
    status = EffectStatus::Success;
}

std::string BoardGamePickRandomEffectEffect::ToString() const {
    std::vector<BoardGameEffects*> choices;
    for (const auto& c : effectChoices) {
        choices.push_back(c.get());
    }
    return "Effect:Pick_Random_Effect Choices:\n" + BoardGameUtils::PrintEffects(choices);
}

} // namespace Talvorin
