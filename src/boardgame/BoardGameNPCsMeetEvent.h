/*
 * Tells the event handler that two players have met, and which side landed on which. The players
 * are borrowed pointers, so they must outlive the event.
 */
#pragma once

#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

class BoardGamePlayer;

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

} // namespace Talvorin
