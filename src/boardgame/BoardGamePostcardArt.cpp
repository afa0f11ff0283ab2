/*
 * Derives picture paths and localization keys from the enum text of a place, so that text, the
 * file names and the keys must stay in step. PlaceTitle builds on PlaceName, which builds on
 * PlaceNameKey.
 */
#include "boardgame/BoardGamePostcardArt.h"

#include <cctype>
#include <regex>

#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"
#include "runtime/Enum.h"

namespace Talvorin {

namespace {

// TheRedMarket serves as the upper bound, so a place added after it counts as unknown until this
// line changes.
bool Known(BoardGameNodePlace place) {
    const auto v = static_cast<std::int32_t>(place);
    return v >= 0 && v <= static_cast<std::int32_t>(BoardGameNodePlace::TheRedMarket);
}

} // namespace

std::string BoardGamePostcardArt::Background(BoardGameNodePlace place, bool isDay) {
    if (!Known(place)) {
        return {};
    }
    return std::string(kFolder) + Runtime::EnumToString(place) + (isDay ? "_Day.png" : "_Night.png");
}

bool BoardGamePostcardArt::IsNightPlace(BoardGameNodePlace place) {
    return place == BoardGameNodePlace::TheCommunityTheater || place == BoardGameNodePlace::TheRedMarket;
}

std::string BoardGamePostcardArt::PlaceNameKey(BoardGameNodePlace place) {
    return Known(place) ? "qv.place." + Runtime::EnumToString(place) : std::string();
}

std::string BoardGamePostcardArt::PlaceName(BoardGameNodePlace place) {
    auto* loc = LocalizationManager::Instance();
    bool found = false;
    // Without a manager or a known place the lookup is skipped and found stays false, so those
    // cases end in the same logged branch as a missing text.
    std::string name = loc && Known(place) ? loc->GetTextExt(PlaceNameKey(place), found, DataBase::BoardGame) : "";
    if (!found) {
        Logger::LogError("Can find place name: " + Runtime::EnumToString(place));
        return {};
    }
    return name;
}

std::string BoardGamePostcardArt::PlaceTitle(BoardGameNodePlace place) {
    // Turns "<b>Pier</b>" into "Pier"; "<>" stays, as a tag needs at least one character inside.
    static const std::regex kTag("<[^>]+?>");
    std::string title = std::regex_replace(PlaceName(place), kTag, "");
    const auto first = title.find_first_not_of(" \t\r\n");
    const auto last = title.find_last_not_of(" \t\r\n");
    // A blank name has no first character, and substr would throw on npos.
    title = first == std::string::npos ? std::string() : title.substr(first, last - first + 1);
    for (char& c : title) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return title;
}

std::string BoardGamePostcardArt::CharacterName(BoardGameCharacter character) {
    return Runtime::EnumToString(character);
}

} // namespace Talvorin
