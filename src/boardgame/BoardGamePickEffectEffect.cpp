/*
 * Runs a decision among several owned effects. HandleEffect turns them into options, lets the
 * engine decide, announces the choice and then runs the chosen effect to its end. The status is
 * InProgress from the start and becomes Success only after the chosen effect has finished.
 */
#include "boardgame/BoardGamePickEffectEffect.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameOptionSelectedEvent.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

BoardGamePickEffectEffect::BoardGamePickEffectEffect(bool shuffle)
    : BoardGameEffects(EffectType::PickEffect), shuffleOptionOrder(shuffle) {}

void BoardGamePickEffectEffect::AddEffectChoice(std::unique_ptr<BoardGameEffects> effect) {
    if (effect) {
        effectChoices.push_back(std::move(effect));
    }
}

BoardGameTask BoardGamePickEffectEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                      BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    effectOptions.emplace();
    for (const auto& choice : effectChoices) {
        BoardGameOptions option;
        option.optionType = BoardGameOptions::OptionType::SelectEffect;
        // The option borrows the effect, which effectChoices goes on owning while the decision is
        // open.
        option.effect = choice.get();
        effectOptions->push_back(std::move(option));
    }
    // Shuffling comes first, so the option added by AppendCancel below is not mixed in with the
    // effects.
    if (shuffleOptionOrder) {
        engine.Random().Shuffle(*effectOptions);
    }
    AppendCancel();
    co_await engine.Decide(source, target, *effectOptions, context, false);
    const BoardGameOptions* decision = TakeDecision(engine);
    // With no decision there is no effect to run, and the Success below is not reached.
    if (!decision) {
        co_return;
    }
    co_await engine.SendEvent(BoardGameOptionSelectedEvent(source, target, decision));
    co_await decision->effect->HandleEffect(source, target, engine, context);
    status = EffectStatus::Success;
}

std::string BoardGamePickEffectEffect::ToString() const {
    std::vector<BoardGameEffects*> choices;
    for (const auto& c : effectChoices) {
        choices.push_back(c.get());
    }
    return "Effect:Pick_Effect Choices:" + BoardGameUtils::PrintEffects(choices) +
           " Shuffle:" + BoardGameUtils::Bool(shuffleOptionOrder);
}

} // namespace Talvorin
