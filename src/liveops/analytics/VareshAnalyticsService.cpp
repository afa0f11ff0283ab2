#include "liveops/analytics/VareshAnalyticsService.h"

#include "core/analytics/DateTimeAnalyticsExtensions.h"
#include "core/seams/ServerTimeSource.h"
#include "engine/core/Tasks.h"
#include "engine/io/Device.h"
#include "foundation/HttpRequestExtensions.h"
#include "foundation/Logger.h"
#include "liveops/analytics/AnalyticsPrivacy.h"
#include "liveops/analytics/FormFieldExtensions.h"
#include "liveops/analytics/VareshAnalyticsEndpoints.h"
#include "liveops/analytics/VareshCommonKeys.h"
#include "runtime/Guid.h"

namespace Talvorin {

VareshAnalyticsService::VareshAnalyticsService(std::string endPoint, Sender sender)
    : _endPoint(std::move(endPoint)), mSender(std::move(sender)),
      mAllowed(VareshAnalyticsEndpoints::IsAllowed(_endPoint)) {
    if (!mAllowed)
        Logger::LogError("VareshAnalyticsService: events are not sent to " + _endPoint + " (https only)");
    if (!mSender)
        mSender = [](std::string url) { Engine::Forget(HttpRequestExtensions::Get(std::move(url))); };
}

std::string VareshAnalyticsService::BuildQuery(IAnalytic& analytic) {
    FormFieldExtensions::Form form;
    const auto now = Runtime::DateTime::UtcNow();
    const auto server = ServerTimeSource::Clock()->GetCurrentServerTime();
    form.emplace_back(VareshCommonKeys::EVENT_TYPE, analytic.EventName());
    form.emplace_back(VareshCommonKeys::EVENT_TIMESTAMP, DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(now));
    form.emplace_back(VareshCommonKeys::SERVER_TIMESTAMP,
                      DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(server));
    form.emplace_back(VareshCommonKeys::APP_PLATFORM, "Linux");
    form.emplace_back(VareshCommonKeys::APP_VERSION, Engine::Device::ApplicationVersion());
    form.emplace_back(VareshCommonKeys::DEVICE_MODEL, Engine::Device::DeviceModel());
    form.emplace_back(VareshCommonKeys::DEVICE_TYPE, "Desktop");
    form.emplace_back(VareshCommonKeys::DEVICE_OS, Engine::Device::OperatingSystem());
    form.emplace_back(VareshCommonKeys::ANALYTICS_VERSION, std::to_string(version));
    form.emplace_back(VareshCommonKeys::EVENT_GUID, Runtime::Guid::NewGuid().ToString("N"));
    for (const auto& [key, value] : analytic.Attributes())
        if (!AnalyticsPrivacy::IsWithheld(key))
            form.emplace_back(key, value);
    for (const auto& [key, value] : analytic.Metrics())
        form.emplace_back(key, AnalyticsValueText(value));
    return FormFieldExtensions::Encode(form);
}

void VareshAnalyticsService::RecordEvent(IAnalytic& analytic) {
    if (!mAllowed)
        return;
    mSender(_endPoint + BuildQuery(analytic));
}

} // namespace Talvorin
