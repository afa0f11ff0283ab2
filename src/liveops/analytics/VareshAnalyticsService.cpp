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

#include <random>

namespace Talvorin {
namespace {

// A version-4 GUID as 32 hex digits. One generator seeded once: opening the system's random
// device for every event would cost more than the rest of the event together.
std::string EventGuid() {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint64_t halves[2] = {generator(), generator()};
    halves[0] = (halves[0] & ~0xF000ull) | 0x4000ull;                        // version 4
    halves[1] = (halves[1] & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant 1
    std::string out(32, '0');
    for (int h = 0; h < 2; ++h)
        for (int i = 0; i < 16; ++i)
            out[static_cast<std::size_t>(h * 16 + i)] = kHex[(halves[h] >> (60 - 4 * i)) & 0xF];
    return out;
}

// What does not change while the game runs, read once.
struct DeviceTexts {
    std::string model = Engine::Device::DeviceModel();
    std::string os = Engine::Device::OperatingSystem();
};

const DeviceTexts& Device() {
    static const DeviceTexts texts;
    return texts;
}

} // namespace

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
    form.emplace_back(VareshCommonKeys::DEVICE_MODEL, Device().model);
    form.emplace_back(VareshCommonKeys::DEVICE_TYPE, "Desktop");
    form.emplace_back(VareshCommonKeys::DEVICE_OS, Device().os);
    form.emplace_back(VareshCommonKeys::ANALYTICS_VERSION, std::to_string(version));
    form.emplace_back(VareshCommonKeys::EVENT_GUID, EventGuid());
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
