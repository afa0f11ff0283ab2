/*
 * Reads the default encounter lines for each place and time of day and finds the one for a given
 * character. A single table ties each character to its JSON key and its field, and both reading
 * and lookup walk that table. Lookups return pointers into the stored locations, so they hold only
 * while that list is unchanged.
 */
#include "boardgame/QVPortraitLocationData.h"

#include "boardgame/BoardGameEncounterJson.h"

namespace Talvorin {

namespace {

using Locations = QVPortraitLocationData::PortraitLocations;

struct DefaultMember {
    const char* name;
    BoardGameAvatarType avatar;
    QVEncounterString Locations::*line;
};

// A new character needs a field in PortraitLocations and a row here; an avatar without a row gets
// no default line from GetPortraitForLocation.
constexpr DefaultMember kDefaults[] = {
    {"keshDefault", BoardGameAvatarType::Kesh, &Locations::keshDefault},
    {"vilmeDefault", BoardGameAvatarType::Vilme, &Locations::vilmeDefault},
    {"corvanDefault", BoardGameAvatarType::Corvan, &Locations::corvanDefault},
    {"sivvelDefault", BoardGameAvatarType::Sivvel, &Locations::sivvelDefault},
    {"tharroDefault", BoardGameAvatarType::Tharro, &Locations::tharroDefault},
    {"sabrelDefault", BoardGameAvatarType::Sabrel, &Locations::sabrelDefault},
    {"dravoDefault", BoardGameAvatarType::Dravo, &Locations::dravoDefault},
};

} // namespace

QVPortraitLocationData QVPortraitLocationData::Read(const JsonValue& json, const std::string& at) {
    namespace J = BoardGameEncounterJson;
    QVPortraitLocationData data;
    if (!json.is_object() || !json.contains("locations") || !json["locations"].is_array()) {
        J::Fault(at + " has no list of locations; no default lines");
        return data;
    }
    std::size_t index = 0;
    for (const auto& item : json["locations"]) {
        // The index advances for rejected entries too, so the logged position matches the one in
        // the asset: if entry 0 is dropped, the next is still reported as locations[1].
        const std::string where = at + ".locations[" + std::to_string(index++) + "]";
        const auto place = J::Whole(item, "place", 0, 20);
        if (!place) {
            J::Fault(where + " has no known place; left out");
            continue;
        }
        Locations entry;
        entry.place = static_cast<BoardGameNodePlace>(*place);
        // A missing or non-boolean isNight counts as day.
        entry.isNight = item.contains("isNight") && item["isNight"].is_boolean() && item["isNight"].get<bool>();
        for (const auto& member : kDefaults) {
            // A character missing from the entry still gets a line, with empty text and
            // LocationDefault parts. The speaker is set after the line is read, because the
            // assignment replaces the whole object.
            if (item.contains(member.name)) {
                entry.*member.line = J::Line(item[member.name], where + "." + member.name);
            }
            (entry.*member.line).speaker = member.avatar;
        }
        data.locations.push_back(std::move(entry));
    }
    return data;
}

const QVPortraitLocationData::PortraitLocations* QVPortraitLocationData::GetLocations(BoardGameNodePlace place,
                                                                                      bool isNight) const {
    // If a place and time of day appear twice, the first entry is used.
    for (const auto& entry : locations) {
        if (entry.place == place && entry.isNight == isNight) {
            return &entry;
        }
    }
    return nullptr;
}

const QVEncounterString* QVPortraitLocationData::GetPortraitForLocation(BoardGameNodePlace place, bool isNight,
                                                                        BoardGameAvatarType avatar,
                                                                        bool tryFallback) const {
    const auto* entry = GetLocations(place, isNight);
    // The fallback replaces the whole entry, not single lines. A place with only a day entry gives
    // its day line at night, but a night entry that leaves out one character still returns that
    // character's blank night line, not the day's.
    if (!entry && tryFallback) {
        entry = GetLocations(place, false);
    }
    if (!entry) {
        return nullptr;
    }
    for (const auto& member : kDefaults) {
        if (member.avatar == avatar) {
            return &(entry->*member.line);
        }
    }
    return nullptr;
}

} // namespace Talvorin
