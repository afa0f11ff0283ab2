#pragma once
// The title data's timed events ("special_events"): each with its type, its UTC window and the
// player segment it is limited to.

#include "foundation/Fields.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "save/SpecialEventTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

class SpecialEventsData {
public:
    struct SpecialEvent {
        SpecialEventTypes type = SpecialEventTypes::None;
        std::string eventStartDate;
        std::string eventEndDate;
        std::string segment;
        MIRELO_FIELDS(type, eventStartDate, eventEndDate, segment)

        std::optional<Runtime::DateTime> dtDateStart;
        std::optional<Runtime::DateTime> dtDateEnd;
        std::function<void()> onEventStart;
        std::function<void()> onEventEnd;

        void ParseEventDates();
        static std::optional<Runtime::DateTime> ParseDate(const std::string& text);
        // Inside the window at the server clock's time, for this player.
        bool IsEventActive() const;
        bool HasStarted(Runtime::DateTime serverTime) const;
        // "None" or no segment: everybody; otherwise only members (none while the list is unknown).
        bool IsInPlayerSegment() const;
        Runtime::TimeSpan GetRemainingtime(Runtime::DateTime serverTime) const;
    };

    std::vector<SpecialEvent> spEvents;
    MIRELO_FIELDS(spEvents)

    static constexpr const char* GetTitleDataKey() { return "special_events"; }
    // The last readable record the title data carried; none before.
    static const std::optional<SpecialEventsData>& GetSpecialEventsData();
    // Its text read with its dates parsed; none (logged) when it is not such a record.
    static std::optional<SpecialEventsData> FromJson(const std::string& text);
    const SpecialEvent* GetEventByType(SpecialEventTypes type) const;
};

} // namespace Talvorin
