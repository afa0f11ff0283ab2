#pragma once
// The default line of each board character at each place, by day and by night.

#include <string>
#include <vector>

#include "boardgame/QVEncounterString.h"
#include "foundation/JsonConvert.h"

namespace Talvorin {

class QVPortraitLocationData {
public:
    struct PortraitLocations {
        BoardGameNodePlace place = BoardGameNodePlace::None;
        bool isNight = false;
        QVEncounterString keshDefault;
        QVEncounterString vilmeDefault;
        QVEncounterString corvanDefault;
        QVEncounterString sivvelDefault;
        QVEncounterString tharroDefault;
        QVEncounterString sabrelDefault;
        QVEncounterString dravoDefault;
    };

    std::vector<PortraitLocations> locations;

    // Each default line speaks as its own character whatever the asset says.
    static QVPortraitLocationData Read(const JsonValue& json, const std::string& at);

    const PortraitLocations* GetLocations(BoardGameNodePlace place, bool isNight) const;
    // A night without its own entry takes the day's when `tryFallback`.
    const QVEncounterString* GetPortraitForLocation(BoardGameNodePlace place, bool isNight, BoardGameAvatarType avatar,
                                                    bool tryFallback) const;
};

} // namespace Talvorin
