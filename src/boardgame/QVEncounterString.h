#pragma once
// One line of a board-game encounter: who says it, the parts of the portrait it is said with
// and the text itself.

#include <string>
#include <vector>

#include "boardgame/QVPortraitPart.h"
#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGameNodePlace.h"

namespace Talvorin {

class QVPortraitData;
class QVPortraitLocationData;

class QVEncounterString {
public:
    BoardGameAvatarType speaker = BoardGameAvatarType::None;
    QVPortraitPart::Body body = QVPortraitPart::Body::LocationDefault;
    QVPortraitPart::Head head = QVPortraitPart::Head::LocationDefault;
    QVPortraitPart::Misc misc = QVPortraitPart::Misc::LocationDefault;
    std::string text;

    // The parts to draw: LocationDefault parts take the place's default line's, then a masked
    // body forces a masked head and a wig forces a head drawn for it. Without portrait data
    // the forcing steps are skipped.
    void GetAdjustedLayers(const QVPortraitData* portraitData, const QVPortraitLocationData& locationData,
                           BoardGameNodePlace place, bool isNight, QVPortraitPart::Body& outBody,
                           QVPortraitPart::Head& outHead, QVPortraitPart::Misc& outMisc) const;
    // Body, head and extra pictures, bottom to top; parts without a picture are left out.
    std::vector<std::string> GetPortrait(const QVPortraitData* portraitData, const QVPortraitLocationData& locationData,
                                         BoardGameNodePlace place, bool isNight) const;
};

} // namespace Talvorin
