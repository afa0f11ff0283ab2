/*
 * Reads the timed events from the title data and decides whether each applies now.
 * GetSpecialEventsData parses the record when its text changes and keeps the result in a shared
 * cache; FromJson also turns the date texts into date-times. An event is active when the server
 * time is known and inside its window, and the player belongs to its segment.
 */
#include "account/SpecialEventsData.h"

#include "account/PlayFabManager.h"
#include "account/ServerTimer.h"
#include "account/TitleData.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

// The text is the last one tried, the data the last one that could be read, so the two may come
// from different records.
struct Cache {
    std::string text;
    std::optional<SpecialEventsData> data;
};

Cache& Parsed() {
    static Cache cache;
    return cache;
}

const Engine::ResetRegistration kReset{"Talvorin.SpecialEventsData", [] { Parsed() = Cache{}; }};

} // namespace

// A date that does not parse stays empty, and HasStarted then refuses the event.
std::optional<Runtime::DateTime> SpecialEventsData::SpecialEvent::ParseDate(const std::string& text) {
    Runtime::DateTime value;
    if (Runtime::DateTime::TryParse(text, value, Runtime::DateTimeStyles::RoundtripKind))
        return value;
    Logger::LogError("SpecialEventsDara ParseDate() - Error parsing date string in SpecialEventsData.");
    return std::nullopt;
}

void SpecialEventsData::SpecialEvent::ParseEventDates() {
    dtDateStart = ParseDate(eventStartDate);
    dtDateEnd = ParseDate(eventEndDate);
}

// Tests both ends of the window, and both are inclusive: an event from 10:00 to 12:00 still runs
// at exactly 12:00 and is over one tick later.
bool SpecialEventsData::SpecialEvent::HasStarted(Runtime::DateTime serverTime) const {
    const auto name = Runtime::EnumToString(type);
    if (!dtDateStart) {
        Logger::LogWarning(" Event of type: " + name + " doesn't have a proper start date ( " + eventStartDate + " )");
        return false;
    }
    if (!dtDateEnd) {
        Logger::LogWarning(" Event of type: " + name + " doesn't have a proper end date ( " + eventEndDate + " )");
        return false;
    }
    // Clock readings, zones aside: Z and no designator both read as UTC.
    return dtDateStart->Ticks() <= serverTime.Ticks() && dtDateEnd->Ticks() >= serverTime.Ticks();
}

bool SpecialEventsData::SpecialEvent::IsInPlayerSegment() const {
    if (segment.empty() || segment == "None")
        return true;
    if (!PlayFabManager::PlayerSegments)
        return false;
    // The names must match exactly, including case; segments without a name are passed over.
    for (const auto& s : *PlayFabManager::PlayerSegments)
        if (s.Name && *s.Name == segment)
            return true;
    return false;
}

bool SpecialEventsData::SpecialEvent::IsEventActive() const {
    const Runtime::DateTime now = ServerTimer::GetCurrentServerTime();
    // Without a server time the dates are not looked at, so no date warnings are logged either.
    if (now == Runtime::DateTime::MinValue)
        return false;
    return HasStarted(now) && IsInPlayerSegment();
}

// Negative once the end has passed, and zero when the end date is missing.
Runtime::TimeSpan SpecialEventsData::SpecialEvent::GetRemainingtime(Runtime::DateTime serverTime) const {
    if (!dtDateEnd)
        return {};
    return Runtime::TimeSpan(dtDateEnd->Ticks() - serverTime.Ticks());
}

std::optional<SpecialEventsData> SpecialEventsData::FromJson(const std::string& text) {
    std::optional<SpecialEventsData> data;
    try {
        data = Serializer::Deserialize<SpecialEventsData>(text);
    } catch (const std::exception& e) {
        Logger::LogError(std::string("SpecialEventsData - the record is not JSON: ") + e.what());
    }
    // The parsed dates are not among the serialized fields, so they have to be filled in here.
    if (data)
        for (auto& event : data->spEvents)
            event.ParseEventDates();
    return data;
}

const std::optional<SpecialEventsData>& SpecialEventsData::GetSpecialEventsData() {
    Cache& cache = Parsed();
    const auto text = TitleData::RecordText(GetTitleDataKey());
    if (!text)
        return cache.data;
    // A record that does not read keeps the events of the last one that did.
    if (*text != cache.text) {
        // Stored before parsing, so an unreadable record is tried and logged once, not on every
        // call.
        cache.text = *text;
        if (auto fresh = FromJson(*text))
            cache.data = std::move(fresh);
    }
    return cache.data;
}

// If a type is listed twice, the first entry wins.
const SpecialEventsData::SpecialEvent* SpecialEventsData::GetEventByType(SpecialEventTypes type) const {
    for (const auto& event : spEvents)
        if (event.type == type)
            return &event;
    return nullptr;
}

} // namespace Talvorin
