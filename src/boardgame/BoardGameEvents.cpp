/*
 * Builds an event's default text from its type, such as "Event:RoundStart".
 */
#include "boardgame/BoardGameEvents.h"

namespace Talvorin {

std::string BoardGameEvents::ToString() const { return "Event:" + Runtime::EnumToString(type); }

} // namespace Talvorin
