#pragma once
// The portrait parts of one figure: pictures by body, head and extra, and which of them wear a
// mask or a wig, with the head to draw in their place.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boardgame/QVPortraitPart.h"
#include "core/boardgame/BoardGameAvatarType.h"

namespace Talvorin {

class QVPortraitData {
public:
    template <class Part>
    struct PartData {
        Part part{};
        std::string sprite; // content path; empty means none
    };

    BoardGameAvatarType character = BoardGameAvatarType::None;
    std::vector<PartData<QVPortraitPart::Body>> bodyData;
    std::vector<PartData<QVPortraitPart::Head>> headData;
    std::vector<PartData<QVPortraitPart::Misc>> miscData;
    std::vector<QVPortraitPart::Body> maskedBodies;
    std::vector<QVPortraitPart::Head> maskedHeads;
    std::vector<std::pair<QVPortraitPart::Head, QVPortraitPart::Head>> maskedHeadMapping; // unmasked, masked
    std::vector<QVPortraitPart::Misc> wigMiscs;
    std::vector<QVPortraitPart::Head> wiggedHeads;
    std::vector<std::pair<QVPortraitPart::Head, QVPortraitPart::Head>> wigHeadMapping; // nonwigged, wigged

    // A broken file or entry is logged and left out; the result may hold no parts at all.
    static QVPortraitData Read(std::string_view text, const std::string& source);

    const std::string* GetBodySprite(QVPortraitPart::Body body) const;
    const std::string* GetHeadSprite(QVPortraitPart::Head head) const;
    const std::string* GetMiscSprite(QVPortraitPart::Misc misc) const;
    bool IsBodyMasked(QVPortraitPart::Body body) const;
    bool IsHeadMasked(QVPortraitPart::Head head) const;
    bool IsMiscWigged(QVPortraitPart::Misc misc) const;
    bool IsHeadWigged(QVPortraitPart::Head head) const;
    // None when the head has no such variant.
    QVPortraitPart::Head GetMaskedVersion(QVPortraitPart::Head head) const;
    QVPortraitPart::Head GetWiggedVersion(QVPortraitPart::Head head) const;
};

} // namespace Talvorin
