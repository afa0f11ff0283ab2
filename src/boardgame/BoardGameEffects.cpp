/*
 * Holds what the concrete effects share, and builds them from authored data. Generate turns a data
 * tree into an effect tree, calling itself for the nested choices. While an effect runs, its
 * options sit in effectOptions, the engine holds the pending decision, and TakeDecision reads the
 * answer. The heart effects find their giver with ChooseCharacter, the place with
 * PlaceWhereCharacterStands, and book the result through GiveHearts.
 */
#include "boardgame/BoardGameEffects.h"

#include "boardgame/BoardGameEffectEvent.h"
#include "boardgame/BoardGameGiveHeartToPlayerEffect.h"
#include "boardgame/BoardGameGiveRandomHeartToPlayerEffect.h"
#include "boardgame/BoardGameGiveWeightedHeartToPlayerEffect.h"
#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameMoveEffect.h"
#include "boardgame/BoardGamePickEffectEffect.h"
#include "boardgame/BoardGamePickRandomEffectEffect.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameSummonNPCEffect.h"
#include "boardgame/BoardGameUtils.h"
#include "boardgame/IBoardGameLog.h"
#include "foundation/Logger.h"

namespace Talvorin {

// Hands the engine a pointer into effectOptions, so the list must not be changed or reset while
// that decision is still to be read. Without options, or without a Cancel among them, the pending
// decision stays as it is.
void BoardGameEffects::Cancel(BoardGameManager& engine) {
    if (!effectOptions) {
        return;
    }
    for (const auto& o : *effectOptions) {
        if (o.optionType == BoardGameOptions::OptionType::Cancel) {
            engine.SetDecisionOption(&o);
            return;
        }
    }
}

void BoardGameEffects::Reset() {
    effectOptions.reset();
    status = EffectStatus::Unknown;
}

BoardGameOptionList BoardGameEffects::FilterOptionsByType(BoardGameOptions::OptionType optionType) const {
    return effectOptions ? BoardGameUtils::FilterOptionsByType(*effectOptions, optionType) : BoardGameOptionList{};
}

// effectOptions must already hold a list, as it is used unchecked here. Appending may move the
// list's elements, so take pointers to options after this call, not before.
void BoardGameEffects::AppendCancel() {
    BoardGameOptions cancel;
    cancel.optionType = BoardGameOptions::OptionType::Cancel;
    cancel.effect = this;
    effectOptions->push_back(std::move(cancel));
}

const BoardGameOptions* BoardGameEffects::TakeDecision(BoardGameManager& engine) {
    const BoardGameOptions* decision = engine.GetDecisionOption();
    // No answer counts the same as Cancel. A real decision leaves status alone, so the effect that
    // asked still has to set its outcome.
    if (!decision || decision->optionType == BoardGameOptions::OptionType::Cancel) {
        status = EffectStatus::Canceled;
        return nullptr;
    }
    return decision;
}

// Spends a use just when this effect is the power-up's own top effect. A nested effect that points
// to the same power-up fails the test, so a tree does not pay once for each of its parts.
void BoardGameEffects::SpendParentPowerUp() {
    if (parentPowerup && parentPowerup->effect.get() == this) {
        parentPowerup->Add(-1);
    }
}

// The random flag wins over the role. Role None means the source player gives the hearts; a
// missing source is logged and yields None, while a source whose id is None is logged and its id
// still returned.
BoardGameCharacter BoardGameEffects::ChooseCharacter(bool pickRandomCharacter, BoardGameRole role,
                                                     const BoardGamePlayer* source, BoardGameManager& engine) {
    if (pickRandomCharacter) {
        return engine.GetRandomSelectedNPC();
    }
    if (role == BoardGameRole::None) {
        if (!source) {
            engine.Log().Error("source player is null");
            return BoardGameCharacter::None;
        }
        if (source->id == BoardGameCharacter::None) {
            engine.Log().Error("source player id is none");
        }
        return source->id;
    }
    return engine.MapRoleToCharacter(role);
}

BoardGameNodePlace BoardGameEffects::PlaceWhereCharacterStands(const BoardGamePlayer* source,
                                                               const BoardGamePlayer* target, BoardGameCharacter giver,
                                                               BoardGameManager& engine) {
    // The target's place is the normal case; with Sivvel as source the giver's own place counts
    // instead. A missing player or location gives None.
    const BoardGamePlayer* at = target;
    if (source && source->id == BoardGameCharacter::Sivvel) {
        at = engine.GetPlayer(giver);
    }
    return at && at->location ? at->location->place : BoardGameNodePlace::None;
}

// The target must not be null. The hearts are booked before the event is sent, so whoever handles
// it sees the new count, and the win check waits until the event has been handled. Status turns to
// Success last, so it does not read as done while the event is still awaited.
BoardGameTask BoardGameEffects::GiveHearts(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                                           EventContext context, BoardGameCharacter giver, BoardGameNodePlace place,
                                           std::int32_t amount) {
    target->AddHeart(giver, place, !engine.IsNight(), amount);
    co_await engine.SendEvent(BoardGameEffectEvent(source, target, this, context));
    engine.CheckEndGame();
    status = EffectStatus::Success;
}

// One bad entry anywhere rejects the tree, where Generate would merely leave that entry out: a
// type 2 with children of types 0 and 9 is not runnable, yet Generate builds it with one choice.
bool BoardGameEffects::IsRunnable(const BoardGameEffectData& data) {
    if (data.type < 0 || data.type > 6) {
        return false;
    }
    for (const auto& child : data.effects) {
        // The weighted heart reads only weight and amount of its entries.
        if (data.type != 6 && !IsRunnable(child)) {
            return false;
        }
    }
    return true;
}

std::unique_ptr<BoardGameEffects> BoardGameEffects::Generate(const BoardGameEffectData& data) {
    std::unique_ptr<BoardGameEffects> result;
    switch (data.type) {
    case 0:
        result = data.pickRandomCharacter
                     ? std::make_unique<BoardGameGiveHeartToPlayerEffect>(data.amount, true)
                     : std::make_unique<BoardGameGiveHeartToPlayerEffect>(data.amount, data.referenceEntity);
        break;
    case 1:
        result = data.pickRandomCharacter
                     ? std::make_unique<BoardGameGiveRandomHeartToPlayerEffect>(data.minAmount, data.maxAmount, true)
                     : std::make_unique<BoardGameGiveRandomHeartToPlayerEffect>(data.minAmount, data.maxAmount,
                                                                                data.referenceEntity);
        break;
    case 2: {
        auto pick = std::make_unique<BoardGamePickEffectEffect>(data.shuffleOptionOrder);
        for (const auto& child : data.effects) {
            // A child of unknown type comes back null and is left out of the choices.
            if (auto e = Generate(child)) {
                pick->AddEffectChoice(std::move(e));
            }
        }
        result = std::move(pick);
        break;
    }
    case 3: {
        auto pick = std::make_unique<BoardGamePickRandomEffectEffect>();
        for (const auto& child : data.effects) {
            if (auto e = Generate(child)) {
                pick->AddEffectChoice(std::move(e), -1);
            }
        }
        result = std::move(pick);
        break;
    }
    case 4: result = std::make_unique<BoardGameMoveEffect>(data.amount, false); break;
    case 5: result = std::make_unique<BoardGameSummonNPCEffect>(); break;
    case 6: {
        auto weighted = data.pickRandomCharacter
                            ? std::make_unique<BoardGameGiveWeightedHeartToPlayerEffect>(true)
                            : std::make_unique<BoardGameGiveWeightedHeartToPlayerEffect>(data.referenceEntity);
        // These children are not built as effects; each one is read as a pair of weight and
        // amount, so its type does not matter.
        for (const auto& child : data.effects) {
            weighted->AddWeightedHeart(child.weight, child.amount);
        }
        result = std::move(weighted);
        break;
    }
    default: Logger::LogWarning("Data must have a type!"); return nullptr;
    }
    // Nested effects pass through here too, so a child already has its weight when its parent
    // receives it.
    result->weight = data.weight;
    return result;
}

} // namespace Talvorin
