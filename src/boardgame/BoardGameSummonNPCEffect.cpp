/*
 * Offers the game's selected NPCs as choices, waits for the decision and moves the chosen one onto
 * the target's node. The move, the spending of the power-up, the two events and the bumps follow
 * in that order, and the status becomes Success only after the bumps are done.
 */
#include "boardgame/BoardGameSummonNPCEffect.h"

#include "boardgame/BoardGameEffectEvent.h"
#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameOptionSelectedEvent.h"
#include "boardgame/BoardGameUtils.h"
#include "boardgame/IBoardGameLog.h"

namespace Talvorin {

BoardGameSummonNPCEffect::BoardGameSummonNPCEffect() : BoardGameEffects(EffectType::SummonNPC) {}

BoardGameTask BoardGameSummonNPCEffect::HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target,
                                                     BoardGameManager& engine, EventContext context) {
    status = EffectStatus::InProgress;
    effectResult = BoardGameCharacter::None;
    effectOptions.emplace();
    for (int i = 0; i < engine.GetNumSelectedNPCs(); ++i) {
        BoardGameOptions option;
        option.optionType = BoardGameOptions::OptionType::SelectCharacter;
        option.character = engine.GetNthSelectedNPC(i);
        effectOptions->push_back(std::move(option));
    }
    AppendCancel();
    co_await engine.Decide(source, target, *effectOptions, context, false);
    const BoardGameOptions* decision = TakeDecision(engine);
    // Without a decision the effect ends before anyone has moved or a power-up is spent.
    if (!decision) {
        co_return;
    }
    effectResult = decision->character;
    BoardGamePlayer* summoned = engine.GetPlayer(effectResult);
    if (!summoned || !target->location) {
        // A chosen character who is not in this game has nobody to bring.
        engine.Log().Error("Summon - no player for " + Runtime::EnumToString(effectResult));
        status = EffectStatus::Canceled;
        co_return;
    }
    path.clear();
    // The path must be taken before the move, while the summoned player's location is still the
    // old node. It has just two stops, start and end, however far apart they are.
    path = {summoned->location, target->location};
    engine.SetPlayerLocation(summoned, target->location, path);
    // Spent only once the summons can no longer fail, so a canceled one costs nothing.
    SpendParentPowerUp();
    co_await engine.SendEvent(BoardGameOptionSelectedEvent(source, target, decision));
    co_await engine.SendEvent(BoardGameEffectEvent(source, target, this, context));
    // Bumps wait until both events have been handled, so listeners learn of the arrival before its
    // consequences.
    co_await engine.ProcessBumps(summoned, target->location);
    status = EffectStatus::Success;
}

std::string BoardGameSummonNPCEffect::ToString() const {
    return "Effect:Summon_NPC Character:" + Runtime::EnumToString(effectResult) +
           " Path:" + BoardGameUtils::PrintPath(&path);
}

} // namespace Talvorin
