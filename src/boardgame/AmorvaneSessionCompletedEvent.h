#pragma once
// "qv_session_completed": the eight sent counters of a finished play.

#include "core/analytics/CustomAnalytic.h"

namespace Talvorin {

class QVSessionData;

class AmorvaneSessionCompletedEvent : public CustomAnalytic {
public:
    static constexpr const char* kEventName = "qv_session_completed";
    explicit AmorvaneSessionCompletedEvent(const QVSessionData& session);
};

} // namespace Talvorin
