#pragma once
// What the engine tells its screen, one record at a time. The records point at the live
// players, options and effects of the game; their state goes on changing after the event.

#include <cstdint>
#include <string>
#include <vector>

#include "boardgame/BoardGameOptions.h"
#include "runtime/Enum.h"

namespace Talvorin {

class BoardGameEffects;
class BoardGameManager;
class BoardGamePlayer;

class BoardGameEvents {
public:
    enum class EventType : std::int32_t {
        None = 0,
        StartGame = 1,
        RoundStart = 2,
        NightStart = 3,
        Effect = 4,
        GameOver = 5,
        Options = 6,
        OptionSelected = 7,
        NPCsMoved = 8,
        NPCsMeet = 9,
        AboutToLose = 10,
        Tutorial = 11,
    };
    RUNTIME_NESTED_ENUM(EventType, None, StartGame, RoundStart, NightStart, Effect, GameOver, Options, OptionSelected,
                        NPCsMoved, NPCsMeet, AboutToLose, Tutorial)
    enum class EventContext : std::int32_t { DAY_BUMP = 0, NIGHT_BUMP = 1, SIVVEL_BUMP = 2, POWERUP = 3, MOVE = 4 };
    RUNTIME_NESTED_ENUM(EventContext, DAY_BUMP, NIGHT_BUMP, SIVVEL_BUMP, POWERUP, MOVE)

    explicit BoardGameEvents(EventType t) : type(t) {}
    virtual ~BoardGameEvents() = default;
    virtual std::string ToString() const;

    EventType type;
};

} // namespace Talvorin
