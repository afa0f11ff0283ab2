/*
 * Builds the log text of a meeting: both participants and the kind of meeting.
 */
#include "boardgame/BoardGameNPCsMeetEvent.h"

#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

std::string BoardGameNPCsMeetEvent::ToString() const {
    return "Event:NPCs_Meet NPC0:" + BoardGameUtils::PrintPlayer(npc0) + " NPC1:" + BoardGameUtils::PrintPlayer(npc1) +
           " MeetType:" + Runtime::EnumToString(meetType);
}

} // namespace Talvorin
