#pragma once
// Whether a timed event runs now, how long it still runs, and who hears it start and end.
// Transitions are noticed when somebody asks (the key regeneration asks every frame).

#include "account/SpecialEventsData.h"
#include "save/ISpecialEvents.h"

#include "engine/core/Delegate.h"

#include <vector>

namespace Talvorin {

class SpecialEvents final : public ISpecialEvents {
public:
    bool IsEventActive(SpecialEventTypes type) override;
    std::string GetRemainingTime(SpecialEventTypes type) override;

    static Engine::Event<>& onEventStart();
    static Engine::Event<>& onEventEnd();
    // "3 Days", "1 Day", else "05:03:09".
    static std::string FormatRemaining(Runtime::TimeSpan remaining);

private:
    const SpecialEventsData* data = nullptr;
    std::vector<SpecialEventTypes> activeEvents;
};

} // namespace Talvorin
