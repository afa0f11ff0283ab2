/*
 * Sends an analytics event as the query of one GET request. The constructor decides once whether
 * the endpoint is allowed, and RecordEvent does nothing if it is not. Otherwise BuildQuery writes
 * the envelope fields, then the event's attributes, then its metrics, and the sender gets the
 * endpoint and query joined. The default sender does not wait for the request.
 */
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
    // One generator per thread, so recording on two threads shares no generator state and needs no
    // lock here.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kHex[] = "0123456789abcdef";
    std::uint64_t halves[2] = {generator(), generator()};
    // Bits 12 to 15 become the digit at index 12 of the text, which is thus '4'.
    halves[0] = (halves[0] & ~0xF000ull) | 0x4000ull;                        // version 4
    // The top two bits become 10, so the digit at index 16 is 8, 9, a or b.
    halves[1] = (halves[1] & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant 1
    std::string out(32, '0');
    // Highest digit first: i = 0 shifts by 60, i = 15 by 0.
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

// mAllowed reads the member _endPoint, since the parameter has been moved from; this relies on
// _endPoint being declared first.
VareshAnalyticsService::VareshAnalyticsService(std::string endPoint, Sender sender)
    : _endPoint(std::move(endPoint)), mSender(std::move(sender)),
      mAllowed(VareshAnalyticsEndpoints::IsAllowed(_endPoint)) {
    if (!mAllowed)
        Logger::LogError("VareshAnalyticsService: events are not sent to " + _endPoint + " (https only)");
    if (!mSender)
        mSender = [](std::string url) { Engine::Forget(HttpRequestExtensions::Get(std::move(url))); };
}

std::string VareshAnalyticsService::BuildQuery(IAnalytic& analytic) {
    const auto now = Runtime::DateTime::UtcNow();
    const auto server = ServerTimeSource::Clock()->GetCurrentServerTime();
    std::string out;
    out.reserve(2048);
    using Form = FormFieldExtensions;
    Form::AppendField(out, VareshCommonKeys::EVENT_TYPE, analytic.EventName());
    Form::AppendField(out, VareshCommonKeys::EVENT_TIMESTAMP,
                      DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(now));
    Form::AppendField(out, VareshCommonKeys::SERVER_TIMESTAMP,
                      DateTimeAnalyticsExtensions::FormattedForDatabaseStorage(server));
    Form::AppendField(out, VareshCommonKeys::APP_PLATFORM, "Linux");
    Form::AppendField(out, VareshCommonKeys::APP_VERSION, Engine::Device::ApplicationVersion());
    Form::AppendField(out, VareshCommonKeys::DEVICE_MODEL, Device().model);
    Form::AppendField(out, VareshCommonKeys::DEVICE_TYPE, "Desktop");
    Form::AppendField(out, VareshCommonKeys::DEVICE_OS, Device().os);
    Form::AppendField(out, VareshCommonKeys::ANALYTICS_VERSION, std::to_string(version));
    Form::AppendField(out, VareshCommonKeys::EVENT_GUID, EventGuid());
    // Keys are appended without merging, so an attribute named like an envelope field appears
    // twice in the query.
    for (const auto& [key, value] : analytic.Attributes())
        if (!AnalyticsPrivacy::IsWithheld(key))
            Form::AppendField(out, key, value);
    for (const auto& [key, value] : analytic.Metrics())
        Form::AppendField(out, key, AnalyticsValueText(value));
    return out;
}

void VareshAnalyticsService::RecordEvent(IAnalytic& analytic) {
    if (!mAllowed)
        return;
    // The endpoint must already end in "?", as nothing is put between the two.
    mSender(_endPoint + BuildQuery(analytic));
}

} // namespace Talvorin
