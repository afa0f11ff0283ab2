/*
 * Holds one flag per popup, all false in a fresh record, with ways to reset, compare and print
 * them.
 */
#pragma once
// The board game's first-time popup flags.

#include <string>

#include "foundation/Fields.h"
#include "save/TolerantRecord.h"

namespace Talvorin {

struct QVFileData {
    static constexpr const char* kRecordName = "QVFileData";
    bool showedGoals = false;
    bool showedPowerupGifted = false;
    bool showedSivvelInfo = false;
    bool showedNightMode = false;
    bool showedRewardInfo = false;
    bool showedBadMoveInfo = false;
    bool showedLootBoxClaimInfo = false;
    // Compare, CompareVerbose and ToString see only the fields named here, so a flag left out
    // would be ignored by them.
    MIRELO_FIELDS(showedGoals, showedPowerupGifted, showedSivvelInfo, showedNightMode, showedRewardInfo,
                  showedBadMoveInfo, showedLootBoxClaimInfo)

    void Reset() { *this = QVFileData{}; }
    bool Compare(const QVFileData& other) const;
    std::string CompareVerbose(const QVFileData* other) const;
    std::string ToString() const;
};

MIRELO_TOLERANT_RECORD(QVFileData)

} // namespace Talvorin
