/*
 * Writes an option-selected event as one line of text from both players and the chosen option,
 * through the shared print helpers.
 */
#include "boardgame/BoardGameOptionSelectedEvent.h"

#include "boardgame/BoardGamePlayer.h"
#include "boardgame/BoardGameUtils.h"

namespace Talvorin {

std::string BoardGameOptionSelectedEvent::ToString() const {
    return "Event:Option_Selected Source:" + BoardGameUtils::PrintPlayer(source) +
           " Target:" + BoardGameUtils::PrintPlayer(target) + " Option:" + BoardGameUtils::PrintOption(option);
}

} // namespace Talvorin
