/*
 * Builds one analytics record in its constructor: the reason goes in by its enum name, and the
 * character and count follow only as a pair.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "core/analytics/CustomAnalytic.h"
#include "runtime/Enum.h"

namespace Talvorin {

// "tarot_event": a tutorial end, a daily or seventh-day check-in, a free reading spent.
class DailyTarotEvent : public CustomAnalytic {
public:
    enum class Events : std::int32_t { FTUE_Completed = 0, CheckIn7Days = 1, SpentFreeReading = 2, CheckInDaily = 3 };
    RUNTIME_NESTED_ENUM(Events, FTUE_Completed, CheckIn7Days, SpentFreeReading, CheckInDaily)

    DailyTarotEvent(Events reason, std::string_view character, std::int32_t count) : CustomAnalytic("tarot_event") {
        AddAttribute("reason", Runtime::EnumToString(reason));
        // A tutorial end passes an empty character, so its record carries the reason alone and the
        // count is left out with it.
        if (!character.empty()) {
            AddAttribute("character_id", character);
            AddMetric("count", count);
        }
    }
};

} // namespace Talvorin
