/*
 * Decides whether the alternate rewards apply by comparing the account's creation time with a
 * cut-off read from the over-the-air tuning. Each step that can fail, from missing data to an
 * unreadable date, leaves through Fail, so the alternate is chosen only after a real comparison.
 * Unless the lookup is visualOnly, one event records the outcome.
 */
#include "dailies/DailyTarotTuningChoice.h"

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/OTATuningData.h"
#include "dailies/TarotTuningFailEvent.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"

namespace Talvorin::DailyTarotTuningChoice {

namespace {

// Always returns false, so a caller can log, record and leave in one statement. MinValue fills the
// event's cut-off, as none was parsed.
bool Fail(const Runtime::DateTime& created, bool visualOnly, const std::string& warning, const std::string& reason) {
    Logger::LogWarning("UseAlternateDailyTarotRewardTuning() - " + warning);
    if (!visualOnly) {
        TarotTuningFailEvent event(created, Runtime::DateTime::MinValue, reason);
        AnalyticsSystem::RecordEvent(event);
    }
    return false;
}

} // namespace

bool UseAlternateDailyTarotRewardTuning(const std::optional<std::string>& appTuningJson,
                                        const Runtime::DateTime& created, bool visualOnly) {
    const auto ota = appTuningJson ? Serializer::Deserialize<OTATuningData>(*appTuningJson) : std::nullopt;
    if (!ota) {
        return Fail(created, visualOnly, "App tuning data not found", "App Tuning data not found");
    }
    const auto value = ota->GetValue(OTATuningData::kDailyTarotNewPlayer);
    if (!value || value->empty()) {
        const std::string why = "Unabled to found key DailyTarotNewPlayer in App Tuning data";
        return Fail(created, visualOnly, why, why);
    }
    const auto cutOff = Runtime::DateTime::ParseExact(*value, "yyyy-MM-dd'T'HH:mm:ss'Z'");
    if (!cutOff) {
        return Fail(created, visualOnly, "Unabled to parse date string " + *value,
                    "Unabled to parse server date string " + *value);
    }
    // Strictly later: an account created exactly at the cut-off does not get the alternate.
    const bool alternate = created > *cutOff;
    if (!visualOnly) {
        TarotTuningFailEvent event(created, *cutOff,
                                   std::string("No failure detected. Use Alt:") + (alternate ? "YES" : "NO"));
        AnalyticsSystem::RecordEvent(event);
    }
    return alternate;
}

} // namespace Talvorin::DailyTarotTuningChoice
