/*
 * Describes a finished game in text, adding the player to the event name.
 */
#include "boardgame/BoardGameGameOverEvent.h"

#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

std::string BoardGameGameOverEvent::ToString() const {
    return "Event:Game_Over Player:" + BoardGameUtils::PrintPlayer(player);
}

} // namespace Talvorin
