/*
 * Answers whether an event runs and signals its transitions as a side effect of being asked.
 * IsEventActive compares the event's present state with the types remembered in activeEvents and,
 * on a change, calls the event's own callback before the shared listeners. GetRemainingTime reads
 * the record that IsEventActive last stored, so it returns an empty string until that has been
 * called.
 */
#include "account/SpecialEvents.h"

#include "account/ServerTimer.h"
#include "runtime/Format.h"

#include "engine/core/ResetRegistry.h"

#include <algorithm>

namespace Talvorin {

namespace {

struct Listeners {
    Engine::Event<> start;
    Engine::Event<> end;
};

Listeners& Static() {
    static Listeners listeners;
    return listeners;
}

const Engine::ResetRegistration kReset{"Talvorin.SpecialEvents", [] { Static() = Listeners{}; }};

} // namespace

Engine::Event<>& SpecialEvents::onEventStart() { return Static().start; }

Engine::Event<>& SpecialEvents::onEventEnd() { return Static().end; }

bool SpecialEvents::IsEventActive(SpecialEventTypes type) {
    const auto& latest = SpecialEventsData::GetSpecialEventsData();
    // Fetched on every call, since new title data may have been read in the meantime.
    data = latest ? &*latest : nullptr;
    if (!data)
        return false;
    const SpecialEventsData::SpecialEvent* event = data->GetEventByType(type);
    if (!event)
        return false;
    const auto marked = std::find(activeEvents.begin(), activeEvents.end(), type);
    if (event->IsEventActive()) {
        if (marked == activeEvents.end()) {
            // Marked before the callbacks run, so one that asks again does not signal the start
            // twice.
            activeEvents.push_back(type);
            if (event->onEventStart)
                event->onEventStart();
            onEventStart().Invoke();
        }
        return true;
    }
    if (marked != activeEvents.end()) {
        activeEvents.erase(marked);
        if (event->onEventEnd)
            event->onEventEnd();
        onEventEnd().Invoke();
    }
    return false;
}

std::string SpecialEvents::GetRemainingTime(SpecialEventTypes type) {
    const SpecialEventsData::SpecialEvent* event = data ? data->GetEventByType(type) : nullptr;
    if (!event || !event->dtDateEnd)
        return {};
    return FormatRemaining(event->GetRemainingtime(ServerTimer::GetCurrentServerTime()));
}

// Hours are dropped from one day up: 1 day 23 h gives "1 Day", while 5 h 3 min 9 s gives
// "05:03:09".
std::string SpecialEvents::FormatRemaining(Runtime::TimeSpan remaining) {
    const int days = remaining.Days();
    if (days > 1)
        return Runtime::Format("{0} Days", days);
    if (days == 1)
        return Runtime::Format("{0} Day", days);
    return Runtime::Format("{0:00}:{1:00}:{2:00}", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
}

} // namespace Talvorin
