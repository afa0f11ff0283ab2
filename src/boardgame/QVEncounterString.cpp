/*
 * Works out which portrait parts an encounter line is drawn with and turns them into a list of
 * sprite paths. GetPortrait lets GetAdjustedLayers settle body, head and extra first, then looks
 * each one up in the figure's portrait data.
 */
#include "boardgame/QVEncounterString.h"

#include "boardgame/QVPortraitData.h"
#include "boardgame/QVPortraitLocationData.h"

namespace Talvorin {

using QVPortraitPart::Body;
using QVPortraitPart::Head;
using QVPortraitPart::Misc;

void QVEncounterString::GetAdjustedLayers(const QVPortraitData* portraitData,
                                          const QVPortraitLocationData& locationData, BoardGameNodePlace place,
                                          bool isNight, Body& outBody, Head& outHead, Misc& outMisc) const {
    outBody = body;
    outHead = head;
    outMisc = misc;
    // The default line's own parts are taken as they are, LocationDefault included.
    if (const auto* fallback = locationData.GetPortraitForLocation(place, isNight, speaker, true)) {
        if (outBody == Body::LocationDefault) {
            outBody = fallback->body;
        }
        if (outHead == Head::LocationDefault) {
            outHead = fallback->head;
        }
        if (outMisc == Misc::LocationDefault) {
            outMisc = fallback->misc;
        }
    }
    if (!portraitData) {
        return;
    }
    // Runs after the defaults are filled in, because the mask may come from the default body. A
    // head without a masked variant becomes Head::None.
    if (portraitData->IsBodyMasked(outBody) && !portraitData->IsHeadMasked(outHead)) {
        outHead = portraitData->GetMaskedVersion(outHead);
    }
    // Tests the head left by the mask step, so a masked head worn with a wig needs its own entry
    // in wiggedHeads or the wig mapping; otherwise it ends as Head::None.
    if (portraitData->IsMiscWigged(outMisc) && !portraitData->IsHeadWigged(outHead)) {
        outHead = portraitData->GetWiggedVersion(outHead);
    }
}

std::vector<std::string> QVEncounterString::GetPortrait(const QVPortraitData* portraitData,
                                                        const QVPortraitLocationData& locationData,
                                                        BoardGameNodePlace place, bool isNight) const {
    std::vector<std::string> sprites;
    if (!portraitData) {
        return sprites;
    }
    Body b{};
    Head h{};
    Misc m{};
    GetAdjustedLayers(portraitData, locationData, place, isNight, b, h, m);
    // The order of this list is the drawing order. A lookup gives null for a part that is not
    // listed, and an empty path counts as no picture too.
    for (const std::string* sprite :
         {portraitData->GetBodySprite(b), portraitData->GetHeadSprite(h), portraitData->GetMiscSprite(m)}) {
        if (sprite && !sprite->empty()) {
            sprites.push_back(*sprite);
        }
    }
    return sprites;
}

} // namespace Talvorin
