#pragma once
// The board's places: the key of each place's name, its icons and its encounter backgrounds by
// day and by night (content paths; empty means none).

#include <string>
#include <string_view>
#include <vector>

#include "core/boardgame/BoardGameNodePlace.h"

namespace Talvorin {

class BoardGameLocationData {
public:
    static constexpr const char* kAssetPath = "Assets/Content/BoardGame/BoardGameLocationData.json";

    struct BoardGameLocation {
        BoardGameNodePlace place = BoardGameNodePlace::None;
        std::string placeNameId;
        std::string dayIcon;
        std::string nightIcon;
        std::string dayBackground;
        std::string nightBackground;
    };

    std::vector<BoardGameLocation> locations;

    // Broken entries are logged and left out.
    static BoardGameLocationData Read(std::string_view text);

    // The localized name; a place without an entry is logged and named by the empty text.
    std::string GetPlaceName(BoardGameNodePlace place) const;
    // Logged when no entry of the place has an icon.
    std::string GetPlaceSprite(BoardGameNodePlace place, bool isNight) const;
    // Empty, without a log line, when no entry of the place has a background.
    std::string GetBackground(BoardGameNodePlace place, bool isDay) const;

private:
    // Over the place's entries: only one picture gives it, both give the wanted one.
    std::string Pick(BoardGameNodePlace place, bool wantDay, std::string BoardGameLocation::*day,
                     std::string BoardGameLocation::*night) const;
};

} // namespace Talvorin
