/*
 * Turns an analytic into readable text: the event's own attributes and metrics are read into local
 * tables, envelope entries are added to the attributes, and both tables are then written out line
 * by line. RecordEvent stores the resulting text over the previous one, so LastComposed describes
 * the latest event.
 */
#include "core/analytics/LoggerAnalyticsService.h"

#include "core/analytics/DateTimeAnalyticsExtensions.h"
#include "core/seams/ServerTimeSource.h"
#include "engine/io/Device.h"
#include "foundation/Utils.h"
#include "runtime/Format.h"
#include "runtime/Guid.h"

namespace Talvorin {

void LoggerAnalyticsService::RecordEvent(IAnalytic& analytic) { mLastComposed = Compose(analytic); }

std::string LoggerAnalyticsService::Compose(const IAnalytic& analytic) {
    AnalyticsAttributes attributes = analytic.Attributes();
    AnalyticsMetrics metrics = analytic.Metrics();
    // One clock reading serves both event_timestamp and the heading, so the two describe the same
    // instant; pfserver_timestamp comes from the separate server clock.
    Runtime::DateTime now = Utils::GetUtcNow();
    attributes.Set("event_timestamp", DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(now));
    attributes.Set("pfserver_timestamp", DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(
                                             ServerTimeSource::Clock()->GetCurrentServerTime()));
    attributes.Set("app_platform", "Linux");
    attributes.Set("app_version", Engine::Device::ApplicationVersion());
    attributes.Set("dev_model", Engine::Device::DeviceModel());
    attributes.Set("dev_type", "Desktop");
    attributes.Set("dev_os", Engine::Device::OperatingSystem());
    attributes.Set("analytics_ver", "0");
    // A fresh GUID is made per call, so composing the same analytic twice gives different texts.
    attributes.Set("event_guid", Runtime::Guid::NewGuid().ToString("N"));

    std::string text = Runtime::Format("Sending analytic event {0} at time {1}.", analytic.EventName(),
                                       DateTimeAnalyticsExtensions::ToAnalyticsTimestamp(now));
    text += "\nAttributes:";
    for (const auto& [key, value] : attributes) {
        text += "\n" + key + ": " + value;
    }
    text += "\n\nMetrics:";
    for (const auto& [key, value] : metrics) {
        text += "\n" + Runtime::Format("{0}: {1}", key, AnalyticsValueText(value));
    }
    return text;
}

} // namespace Talvorin
