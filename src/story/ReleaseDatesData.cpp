/*
 * Parses the release record from its JSON text, caches it and searches it. GetReleaseDatesData
 * fetches the account's text on each call but parses it just when it differs from the cached one.
 * Callers then pick the list of one type with GetReleases and ask it for a date in the window.
 * Parsing fills each entry's dtDate, without which the search skips the entry.
 */
#include "story/ReleaseDatesData.h"

#include "engine/core/ResetRegistry.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "story/StoryNeighbours.h"

namespace Talvorin {

namespace {

struct Cache {
    std::optional<std::string> text;
    std::optional<ReleaseDatesData> data;
};

Cache& C() {
    static Cache cache;
    return cache;
}

const Engine::ResetRegistration kReset{"Talvorin.ReleaseDatesData", [] { C() = Cache(); }};

} // namespace

const ReleaseItem* Releases::FindItem(std::string_view name) const {
    for (const auto& entry : items) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

// Refuses an empty or already listed name. Adding can move the entries in memory, so pointers from
// FindItem do not outlast it.
bool Releases::AddItem(const std::string& name, std::int32_t appVersion) {
    if (name.empty() || FindItem(name))
        return false;
    ReleaseItem entry;
    entry.name = name;
    entry.version = appVersion;
    items.push_back(entry);
    return true;
}

std::optional<std::string> Releases::AnyReleaseDatesWithinTimeSpan(Runtime::DateTime now, Runtime::TimeSpan window,
                                                                   std::optional<Characters> character,
                                                                   std::optional<std::int32_t> item,
                                                                   std::string_view name,
                                                                   std::int32_t appVersion) const {
    for (const auto& entry : items) {
        // Both ends count: with a 7-day window, a release at noon on day 3 matches from then
        // through noon on day 10.
        if (!entry.dtDate || now < *entry.dtDate || now > *entry.dtDate + window)
            continue;
        if (character && !entry.HasCharacter(*character))
            continue;
        if (item && entry.item != *item)
            continue;
        if (!name.empty() && entry.name != name)
            continue;
        // Version 0 suits any app; an entry with 124 is hidden from an app at 123.
        if (entry.version != 0 && appVersion < entry.version)
            continue;
        return entry.date;
    }
    return std::nullopt;
}

std::optional<ReleaseDatesData> ReleaseDatesData::FromJson(std::string_view text) {
    std::optional<ReleaseDatesData> data;
    try {
        data = Serializer::Deserialize<ReleaseDatesData>(text);
    } catch (const JsonParseError& e) {
        Logger::LogError(std::string("The release dates are not JSON: ") + e.what());
        return std::nullopt;
    }
    if (!data)
        return std::nullopt;
    for (auto& releases : data->dates) {
        for (auto& entry : releases.items) {
            // An unreadable date is logged and leaves dtDate empty; the rest of the record stays
            // usable.
            entry.dtDate = Runtime::DateTime::Parse(entry.date, Runtime::DateTimeStyles::RoundtripKind);
            if (!entry.dtDate)
                Logger::LogError("Error parsing date string: " + entry.date);
        }
    }
    return data;
}

const ReleaseDatesData* ReleaseDatesData::GetReleaseDatesData() {
    auto text = StoryNeighbours::Account()->ReleaseDatesText();
    if (!text)
        return C().data ? &*C().data : nullptr;
    if (text != C().text) {
        // Stored before parsing, so a text that fails is logged once and not parsed again on every
        // call.
        C().text = text;
        // A record that does not read leaves the one before in place.
        if (auto data = FromJson(*text))
            C().data = std::move(data);
    }
    return C().data ? &*C().data : nullptr;
}

const Releases* ReleaseDatesData::GetReleases(ReleaseDateTypes type) const {
    for (const auto& releases : dates) {
        if (releases.type == type)
            return &releases;
    }
    return nullptr;
}

// Keeps one list per type by returning the one there is. The reference holds until another list is
// added.
Releases& ReleaseDatesData::AddRelease(ReleaseDateTypes type) {
    for (auto& releases : dates) {
        if (releases.type == type)
            return releases;
    }
    dates.push_back(Releases{type, {}});
    return dates.back();
}

std::int32_t ReleaseDatesData::VersionToInt(std::string_view version) {
    std::int32_t value = 0;
    for (char c : version) {
        // Non-digits are skipped, so "1.24" grows from 1 to 12 to 124; text without digits gives
        // 0.
        if (c >= '0' && c <= '9')
            value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace Talvorin
