/*
 * Keeps the state of one save slot as plain values that can be copied, reset and compared as a
 * whole. Setters take a book and a chapter, while the progress getters unpack a stored integer
 * through RouteProgress::FromInt on every call. SaveFileManager owns the slots and writes the
 * inventory, the command ids and the block id here, then reads them back to resume a flowchart.
 */
#pragma once
// One route's progress in the story record: completed and current positions, resume data,
// chapter tallies and endings. Positions are stored packed (-1: none).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Fields.h"
#include "save/ChapterSaveData.h"
#include "save/IRouteBooks.h"
#include "save/InventoryItem.h"
#include "save/MenuChoiceType.h"
#include "save/PronounSet.h"
#include "save/RouteProgress.h"

namespace Talvorin {

class SaveFileData {
public:
    static constexpr std::string_view kNameVariableName = "nombre";
    static constexpr std::string_view kPronounVariableName = "pronoun";
    // SaveFileManager compares variable keys with this name ignoring case and skips boolean
    // matches.
    static constexpr std::string_view kIsUpright = "upright";

    std::int32_t version = 0;
    std::int32_t mStoryPosition = -1;
    std::string mName;
    PronounSet mPronounSet = PronounSet::None;
    std::int32_t mCurrentPosition = -1;
    std::vector<InventoryItem> mInventory;
    // Block to resume at; FastForwardAndStart runs a block only when this is 0 or more.
    std::int32_t mBlockId = -1;
    std::vector<ChapterSaveData> mChapterSaveData;
    // Replayed front to back on resume, so ids must stay in the order the commands ran.
    std::vector<std::int32_t> mCommandIds;
    bool mbUnlockedReverseEnding = false;
    bool mbUnlockedUprightEnding = false;
    std::int32_t mUprightPosition = -1;
    std::int32_t mReversePosition = -1;

    // Names every data member in declaration order; keep the two lists in step.
    MIRELO_FIELDS(version, mStoryPosition, mName, mPronounSet, mCurrentPosition, mInventory, mBlockId, mChapterSaveData,
                  mCommandIds, mbUnlockedReverseEnding, mbUnlockedUprightEnding, mUprightPosition, mReversePosition)

    SaveFileData() { mCommandIds.reserve(200); }

    // Assigns a default-built object, so a new member with an initialiser is reset without a
    // change here.
    void Reset() { *this = SaveFileData{}; }
    bool Compare(const SaveFileData& other) const;
    std::string CompareVerbose(const SaveFileData& other) const;

    bool HasInventoryItem(const InventoryItem& item) const;
    bool HasChapterSaveData(const ChapterSaveData& record) const;

    ChapterSaveData& GetChapterSaveData(std::int32_t book, std::int32_t chapter);
    std::int32_t GetUprightReverseValue() const;
    bool UnlockEnding(MenuChoiceType type);
    bool AnyUnlockedEndings() const { return mbUnlockedReverseEnding || mbUnlockedUprightEnding; }

    RouteProgress GetHighestFinaleProgress(MenuChoiceType type) const;
    static RouteProgress GetUprightReverseEndProgress(MenuChoiceType type);
    void SetHighestFinaleProgress(MenuChoiceType type, std::int32_t book, std::int32_t chapter);
    void SetHighestFinaleProgressIfHigher(std::int32_t book, std::int32_t chapter, const IRouteBooks& routeData);
    // Only the book decides: 13 gives false, 14 gives true.
    static bool IsFinaleChapter(std::int32_t book, std::int32_t /*chapter*/) { return book > 13; }

    RouteProgress GetHighestProgress() const { return RouteProgress::FromInt(mStoryPosition); }
    RouteProgress GetCurrentProgress() const { return RouteProgress::FromInt(mCurrentPosition); }
    static RouteProgress GetProgress(std::int32_t key) { return RouteProgress::FromInt(key); }
    void SetHighestProgress(std::int32_t book, std::int32_t chapter);
    void SetCurrentProgress(std::int32_t book, std::int32_t chapter);
    bool SetHighestProgressIfHigher(std::int32_t book, std::int32_t chapter);

    void ClearCurrentProgress();
    void ClearCurrentTesselData();
    void Debug_SetUprightReverseValue(std::int32_t value);
    // Drops the chapter records only; positions, inventory and endings stay.
    void DebugClearAllChapterData() { mChapterSaveData.clear(); }

    std::string ToString() const;
    void DebugPrintSaveData(std::string& text) const;
};

} // namespace Talvorin
