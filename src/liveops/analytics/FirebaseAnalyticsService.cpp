/*
 * Turns an analytics event into one Firebase LogEvent call. RecordEvent fills a single parameter
 * list, attributes first and metrics in whatever room is left, and drops the rest; while Firebase
 * is not initialized the event is dropped, not queued. Truncate bounds texts and property names by
 * counting UTF-8 characters.
 */
#include "liveops/analytics/FirebaseAnalyticsService.h"

#include <type_traits>
#include <vector>

#include "liveops/analytics/AnalyticsPrivacy.h"
#include "liveops/notifications/NotificationUtils.h"
#include "sdk/firebase/FirebaseAnalytics.h"

namespace Talvorin {
namespace {

double ToDouble(const AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> double {
            using V = std::decay_t<decltype(v)>;
            // An enum is sent as its number, and true as 1.0.
            if constexpr (std::is_same_v<V, AnalyticsEnumValue>)
                return static_cast<double>(v.value);
            else if constexpr (std::is_same_v<V, bool>)
                return v ? 1.0 : 0.0;
            else
                return static_cast<double>(v);
        },
        value);
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

std::string FirebaseAnalyticsService::Truncate(std::string_view value, std::size_t maxLength) {
    // Characters, not bytes: the limit counts what the player typed.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(value[i])))
            continue;
        // Tested at the start of a character, so a cut never splits one: with maxLength 2, "aéb"
        // stops at byte 3 and gives "aé".
        if (characters == maxLength)
            return std::string(value.substr(0, i));
        ++characters;
    }
    return std::string(value);
}

std::string FirebaseAnalyticsService::SanitizeFirebaseUserPropertyName(std::string_view name) {
    std::string out;
    for (const char c : name)
        out.push_back(c == ' ' ? '_' : c);
    return Truncate(out, kMaxUserPropertyNameLength);
}

void FirebaseAnalyticsService::RecordEvent(IAnalytic& analytic) {
    if (!NotificationUtils::IsFirebaseInitialized())
        return;
    std::vector<Firebase::Parameter> parameters;
    for (const auto& [key, value] : analytic.Attributes()) {
        if (parameters.size() == kMaxParameters)
            break;
        // A withheld key takes no slot: 20 sent attributes leave 5 for metrics.
        if (!AnalyticsPrivacy::IsWithheld(key))
            parameters.push_back({key, Truncate(value, kMaxValueLength)});
    }
    if (parameters.size() < kMaxParameters) {
        for (const auto& [key, value] : analytic.Metrics()) {
            if (parameters.size() == kMaxParameters)
                break;
            parameters.push_back({key, ToDouble(value)});
        }
    }
    Firebase::FirebaseAnalytics::LogEvent(analytic.EventName(), parameters);
}

} // namespace Talvorin
