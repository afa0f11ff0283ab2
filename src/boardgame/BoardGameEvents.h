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

class BoardGameStartGameEvent : public BoardGameEvents {
public:
    BoardGameStartGameEvent() : BoardGameEvents(EventType::StartGame) {}
    std::string ToString() const override { return "Event:Game_Start"; }
};

class BoardGameRoundStartEvent : public BoardGameEvents {
public:
    explicit BoardGameRoundStartEvent(int r) : BoardGameEvents(EventType::RoundStart), round(r) {}
    std::string ToString() const override { return "Event:Round_Start Round:" + std::to_string(round); }
    int round;
};

class BoardGameNightStartEvent : public BoardGameEvents {
public:
    explicit BoardGameNightStartEvent(int r) : BoardGameEvents(EventType::NightStart), round(r) {}
    std::string ToString() const override { return "Event:Night_Start Round:" + std::to_string(round); }
    int round;
};

class BoardGameEffectEvent : public BoardGameEvents {
public:
    BoardGameEffectEvent(BoardGamePlayer* s, BoardGamePlayer* t, BoardGameEffects* e, EventContext c)
        : BoardGameEvents(EventType::Effect), source(s), target(t), effect(e), context(c) {}
    std::string ToString() const override;
    BoardGamePlayer* source;
    BoardGamePlayer* target;
    BoardGameEffects* effect;
    EventContext context;
};

class BoardGameGameOverEvent : public BoardGameEvents {
public:
    explicit BoardGameGameOverEvent(BoardGamePlayer* winner) : BoardGameEvents(EventType::GameOver), player(winner) {}
    std::string ToString() const override;
    BoardGamePlayer* player;
};

// A decision. The screen answers with Select and one of `options` itself (not a copy).
class BoardGameOptionsEvent : public BoardGameEvents {
public:
    BoardGameOptionsEvent(BoardGamePlayer* s, BoardGamePlayer* t, const BoardGameOptionList* o,
                          BoardGameManager* engine, EventContext c, bool f)
        : BoardGameEvents(EventType::Options), source(s), target(t), options(o), optionSelect(engine), flags(f),
          eventContext(c) {}
    std::string ToString() const override;
    void Select(const BoardGameOptions* option) const;
    BoardGameOptionList FilterOptionsByType(BoardGameOptions::OptionType type) const;

    BoardGamePlayer* source;
    BoardGamePlayer* target;
    const BoardGameOptionList* options;
    BoardGameManager* optionSelect;
    bool flags;
    EventContext eventContext;
};

class BoardGameOptionSelectedEvent : public BoardGameEvents {
public:
    BoardGameOptionSelectedEvent(BoardGamePlayer* s, BoardGamePlayer* t, const BoardGameOptions* o)
        : BoardGameEvents(EventType::OptionSelected), source(s), target(t), option(o) {}
    std::string ToString() const override;
    BoardGamePlayer* source;
    BoardGamePlayer* target;
    const BoardGameOptions* option;
};

class BoardGameNPCsMovedEvent : public BoardGameEvents {
public:
    struct MoveEventData {
        BoardGamePlayer* player = nullptr;
        const BoardGamePath* path = nullptr;
        std::string ToString() const;
    };
    BoardGameNPCsMovedEvent() : BoardGameEvents(EventType::NPCsMoved) {}
    std::string ToString() const override;
    int GetNum() const { return static_cast<int>(moveData.size()); }
    const MoveEventData& GetNth(int n) const { return moveData[static_cast<std::size_t>(n)]; }
    const MoveEventData* GetData(BoardGameCharacter character) const;
    void AddData(BoardGamePlayer* player, const BoardGamePath* path);
    void AddData(const MoveEventData& record);

    std::vector<MoveEventData> moveData;
};

class BoardGameNPCsMeetEvent : public BoardGameEvents {
public:
    enum class MeetType : std::int32_t { NPCLandsOnNPC = 0, NPCLandsOnPlayer = 1, PlayerLandsOnNPCs = 2 };
    RUNTIME_NESTED_ENUM(MeetType, NPCLandsOnNPC, NPCLandsOnPlayer, PlayerLandsOnNPCs)
    BoardGameNPCsMeetEvent(BoardGamePlayer* a, BoardGamePlayer* b, MeetType m)
        : BoardGameEvents(EventType::NPCsMeet), npc0(a), npc1(b), meetType(m) {}
    std::string ToString() const override;
    BoardGamePlayer* npc0;
    BoardGamePlayer* npc1;
    MeetType meetType;
};

class BoardGameAboutToLoseEvent : public BoardGameEvents {
public:
    BoardGameAboutToLoseEvent() : BoardGameEvents(EventType::AboutToLose) {}
    std::string ToString() const override { return "Event:AboutToLost"; }
};

class BoardGameTutorialEvent : public BoardGameEvents {
public:
    enum class QVTutorialEvent : std::int32_t { LandedOnSivvel = 0 };
    RUNTIME_NESTED_ENUM(QVTutorialEvent, LandedOnSivvel)
    explicit BoardGameTutorialEvent(QVTutorialEvent e) : BoardGameEvents(EventType::Tutorial), tutEvent(e) {}
    std::string ToString() const override { return "Event:Tutorial"; }
    QVTutorialEvent tutEvent;
};

} // namespace Talvorin
