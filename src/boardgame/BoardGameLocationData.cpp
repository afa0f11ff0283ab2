/*
 * Reads the list of board places from JSON and answers lookups of their names and pictures. Read
 * builds the list, skipping entries without a known place; GetPlaceSprite and GetBackground both
 * go through Pick, which decides between the day and night pictures.
 */
#include "boardgame/BoardGameLocationData.h"

#include "boardgame/BoardGameEncounterJson.h"
#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace J = BoardGameEncounterJson;

namespace {

// An asset reference, {"mName": path}; a plain text is taken as the path.
std::string Reference(const JsonValue& item, const char* member) {
    if (!item.contains(member)) {
        return {};
    }
    const auto& value = item[member];
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_object() && value.contains("mName") && value["mName"].is_string()) {
        return value["mName"].get<std::string>();
    }
    return {};
}

} // namespace

// A text that cannot be read, or one without a locations array, gives an object with no places.
BoardGameLocationData BoardGameLocationData::Read(std::string_view text) {
    BoardGameLocationData data;
    const JsonValue json = J::Object(text, kAssetPath);
    if (json.is_null()) {
        return data;
    }
    if (!json.contains("locations") || !json["locations"].is_array()) {
        J::Fault(std::string(kAssetPath) + " has no list of locations");
        return data;
    }
    std::size_t index = 0;
    for (const auto& item : json["locations"]) {
        // The range is checked before the cast below, so a number outside 0 to 20 does not become
        // a place.
        const auto place = J::Whole(item, "place", 0, 20);
        if (!place) {
            // The index counts skipped entries too, so the message names the position in the file:
            // if the second of three entries is bad, it says locations[1] and two places are kept.
            J::Fault("locations[" + std::to_string(index++) + "] has no known place; left out");
            continue;
        }
        ++index;
        BoardGameLocation location;
        location.place = static_cast<BoardGameNodePlace>(*place);
        if (item.contains("placeNameId") && item["placeNameId"].is_string()) {
            location.placeNameId = item["placeNameId"].get<std::string>();
        }
        location.dayIcon = Reference(item, "dayIcon");
        location.nightIcon = Reference(item, "nightIcon");
        location.dayBackground = Reference(item, "dayBackground");
        location.nightBackground = Reference(item, "nightBackground");
        data.locations.push_back(std::move(location));
    }
    return data;
}

std::string BoardGameLocationData::GetPlaceName(BoardGameNodePlace place) const {
    for (const auto& location : locations) {
        if (location.place == place) {
            auto* loc = LocalizationManager::Instance();
            // The first entry of the place decides. Without a localization manager the key itself
            // is returned.
            return loc ? loc->GetText(location.placeNameId, DataBase::BoardGame) : location.placeNameId;
        }
    }
    Logger::LogError("Can find place name: " + Runtime::EnumToString(place));
    return {};
}

// The two member pointers say which pair of fields to compare, icons or backgrounds. If an entry
// has only a day picture, a request for night still gets it; if it has neither, the search goes on
// to the next entry of the same place.
std::string BoardGameLocationData::Pick(BoardGameNodePlace place, bool wantDay, std::string BoardGameLocation::*day,
                                        std::string BoardGameLocation::*night) const {
    for (const auto& location : locations) {
        if (location.place != place) {
            continue;
        }
        const auto& d = location.*day;
        const auto& n = location.*night;
        if (!d.empty() && !n.empty()) {
            return wantDay ? d : n;
        }
        if (!d.empty() || !n.empty()) {
            return d.empty() ? n : d;
        }
    }
    return {};
}

std::string BoardGameLocationData::GetPlaceSprite(BoardGameNodePlace place, bool isNight) const {
    // Pick asks for day, while this method is told about night, hence the negation.
    auto sprite = Pick(place, !isNight, &BoardGameLocation::dayIcon, &BoardGameLocation::nightIcon);
    if (sprite.empty()) {
        Logger::LogError("Can find place sprite: " + Runtime::EnumToString(place) +
                         " Night:" + (isNight ? "True" : "False"));
    }
    return sprite;
}

std::string BoardGameLocationData::GetBackground(BoardGameNodePlace place, bool isDay) const {
    return Pick(place, isDay, &BoardGameLocation::dayBackground, &BoardGameLocation::nightBackground);
}

} // namespace Talvorin
