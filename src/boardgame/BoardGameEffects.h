#pragma once
// The base of everything that changes a game: the move, the power-ups and the bump effects.
// An effect tree is built once and runs again at every use, so its status, options and results
// describe its latest run.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "boardgame/BoardGameEffectData.h"
#include "boardgame/BoardGameEvents.h"
#include "boardgame/BoardGameOptions.h"
#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameTask.h"
#include "runtime/Enum.h"

namespace Talvorin {

class BoardGameManager;

class BoardGameEffects {
public:
    enum class EffectType : std::int32_t {
        None = -1,
        GiveHeartToPlayer = 0,
        GiveRandomHeartToPlayer = 1,
        PickEffect = 2,
        PickRandomEffect = 3,
        GiveMove = 4,
        SummonNPC = 5,
        GiveWeightedHeartToPlayer = 6,
    };
    RUNTIME_NESTED_ENUM(EffectType, None, GiveHeartToPlayer, GiveRandomHeartToPlayer, PickEffect, PickRandomEffect,
                        GiveMove, SummonNPC, GiveWeightedHeartToPlayer)
    enum class EffectStatus : std::int32_t { Unknown = 0, InProgress = 1, Failed = 2, Success = 3, Canceled = 4 };
    RUNTIME_NESTED_ENUM(EffectStatus, Unknown, InProgress, Failed, Success, Canceled)
    using EventContext = BoardGameEvents::EventContext;

    explicit BoardGameEffects(EffectType t) : type(t) {}
    virtual ~BoardGameEffects() = default;
    BoardGameEffects(const BoardGameEffects&) = delete;
    BoardGameEffects& operator=(const BoardGameEffects&) = delete;

    virtual BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                                       EventContext context) = 0;
    virtual std::string ToString() const = 0;
    // Answers the pending decision with this effect's first Cancel option, if it offered one.
    void Cancel(BoardGameManager& engine);
    void Reset();
    const std::optional<BoardGameOptionList>& GetOptions() const { return effectOptions; }
    EffectStatus GetStatus() const { return status; }
    BoardGameOptionList FilterOptionsByType(BoardGameOptions::OptionType optionType) const;

    // Logs "Data must have a type!" and builds nothing for a type outside 0..6.
    static std::unique_ptr<BoardGameEffects> Generate(const BoardGameEffectData& data);
    static bool IsRunnable(const BoardGameEffectData& data);

    EffectType type;
    std::int32_t weight = 0;
    std::optional<BoardGameOptionList> effectOptions;
    BoardGamePlayer::PowerUp* parentPowerup = nullptr;
    EffectStatus status = EffectStatus::Unknown;

protected:
    // The hearts' giver for the three heart kinds.
    static BoardGameCharacter ChooseCharacter(bool pickRandomCharacter, BoardGameRole role,
                                              const BoardGamePlayer* source, BoardGameManager& engine);
    // A bump with the familiar books a character's hearts where that character stands.
    static BoardGameNodePlace PlaceWhereCharacterStands(const BoardGamePlayer* source, const BoardGamePlayer* target,
                                                        BoardGameCharacter giver, BoardGameManager& engine);
    // Books the gift, tells the screen, runs the win check.
    BoardGameTask GiveHearts(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                             EventContext context, BoardGameCharacter giver, BoardGameNodePlace place,
                             std::int32_t amount);
    // The decision taken, or none (and Canceled) for Cancel or no answer.
    const BoardGameOptions* TakeDecision(BoardGameManager& engine);
    void SpendParentPowerUp();
    void AppendCancel();
};

} // namespace Talvorin
