/*
 * Carries out one move as a task. It gets the possible paths from the engine, offers them as a
 * decision, puts the target at the end of the chosen path, announces the choice and, if asked to,
 * handles the bumps there. The options live in the effect, so they can be generated before
 * HandleEffect runs and stay in place while the task is suspended.
 */
#include "boardgame/BoardGameMoveEffect.h"

#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameOptionSelectedEvent.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

BoardGameMoveEffect::BoardGameMoveEffect(std::int32_t roll, bool bump)
    : BoardGameEffects(EffectType::GiveMove), forcedRoll(roll), processBump(bump) {}

bool BoardGameMoveEffect::HasMoveOption() const {
    if (!effectOptions) {
        return false;
    }
    // A list that is not empty proves little, because GenerateMoveOptions adds a cancel entry;
    // only an entry of type Move counts.
    for (const auto& o : *effectOptions) {
        if (o.optionType == BoardGameOptions::OptionType::Move) {
            return true;
        }
    }
    return false;
}

void BoardGameMoveEffect::GenerateMoveOptions(BoardGamePlayer* target, BoardGameManager& engine) {
    effectResult = -1;
    effectOptions = engine.GetMoveOptionList(target, forcedRoll);
    if (!effectOptions->empty()) {
        // The roll is one less than the number of nodes in the first path: four nodes give 3. It
        // is read before the cancel entry joins the list, and stays -1 when there is no path.
        effectResult = static_cast<std::int32_t>(effectOptions->front().path.size()) - 1;
        AppendCancel();
    }
}

BoardGameTask BoardGameMoveEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    // Drops an earlier answer so that it cannot be taken for the answer to this decision.
    engine.ResetDecisionOption();
    // Options generated beforehand are kept, so the roll already drawn is the one that is played.
    if (!effectOptions) {
        GenerateMoveOptions(target, engine);
    }
    if (effectOptions->empty()) {
        co_return;
    }
    // The awaiter keeps a pointer to this list, so the list must not be replaced while the task
    // waits. A forced roll of 0 or more sets the last argument.
    co_await engine.Decide(source, target, *effectOptions, context, forcedRoll >= 0);
    const BoardGameOptions* decision = TakeDecision(engine);
    if (!decision) {
        co_return;
    }
    // The location changes before the event is sent, and ProcessBumps below reads the new
    // target->location.
    engine.SetPlayerLocation(target, decision->path.back(), decision->path);
    SpendParentPowerUp();
    co_await engine.SendEvent(BoardGameOptionSelectedEvent(source, target, decision));
    if (processBump) {
        co_await engine.ProcessBumps(target, target->location);
    }
    status = EffectStatus::Success;
}

std::string BoardGameMoveEffect::ToString() const {
    return "Effect:Move ForcedRoll:" + std::to_string(forcedRoll) +
           " ProcessBump:" + BoardGameUtils::Bool(processBump) + " Roll:" + std::to_string(effectResult);
}

} // namespace Talvorin
