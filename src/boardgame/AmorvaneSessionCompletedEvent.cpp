/*
 * Fills the event during construction with one metric for each entry of the session's abridged
 * data, under that entry's name.
 */
#include "boardgame/AmorvaneSessionCompletedEvent.h"

#include "boardgame/QVSessionData.h"

namespace Talvorin {

AmorvaneSessionCompletedEvent::AmorvaneSessionCompletedEvent(const QVSessionData& session)
    : CustomAnalytic(kEventName) {
    for (const auto& [metric, value] : session.AbridgedData()) {
        AddMetric(metric, AnalyticsValue(value));
    }
}

} // namespace Talvorin
