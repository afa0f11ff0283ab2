#pragma once

#include <cstdint>

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

// "prologue_event": an outdated prologue save was reset, or migrated.
class PrologueEvent : public CustomAnalytic {
public:
    // Reset2 shares Migrated's value and so its name.
    enum class EventType : std::int32_t { Reset = 1, Migrated = 2, Reset2 = 2 };

    PrologueEvent(EventType type, std::int32_t before, std::int32_t after, bool unlocked)
        : CustomAnalytic("prologue_event") {
        AddAttribute("reason", type == EventType::Reset ? "Reset" : "Migrated");
        AddMetric("value1", before);
        AddMetric("value2", after);
        AddMetric("count", unlocked ? 1 : 0);
    }
};

} // namespace Talvorin
