/*
 * Forwards to ServerTimer, whose minimum date-time means no time yet.
 */
#include "account/ServerClock.h"

#include "account/ServerTimer.h"

namespace Talvorin {

Runtime::DateTime ServerClock::GetCurrentServerTime() { return ServerTimer::GetCurrentServerTime(); }

} // namespace Talvorin
