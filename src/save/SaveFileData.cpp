/*
 * Keeps one story save: how far the player has got, where they are now, what they carry, their
 * choices per chapter and the endings reached. Positions are stored as packed keys, written
 * through PairUnsigned and turned back into RouteProgress before they are ordered. The "IfHigher"
 * setters only move a stored position forward, while the plain setters overwrite it. Choice values
 * live in the chapter records, and the overall leaning is summed from them on request.
 */
#include "save/SaveFileData.h"

#include "foundation/MathHelpers.h"
#include "runtime/Format.h"
#include "save/SaveCompare.h"

namespace Talvorin {
namespace {

auto CompareWith = [](const auto& a, const auto& b) { return a.Compare(b); };
const char* Bool(bool b) { return b ? "True" : "False"; }

// Strictly later, so reaching the stored position again changes nothing. A stored key of -1 reads
// as (-1, -1), which any real position beats.
bool IsLater(const RouteProgress& position, const RouteProgress& stored) { return position > stored; }

// Adds a line only when the two values differ, so equal records leave the text empty.
template <class T>
void Verbose(std::string& text, const char* name, const T& mine, const T& theirs) {
    if (!(mine == theirs)) {
        text += Runtime::Format(std::string("[") + name + "] Mine:{0} Other:{1}\n", mine, theirs);
    }
}

} // namespace

// Inventory and chapter records may be in another order, but the command ids must match in
// sequence. Since the collection rule is one-sided, swapping the two records can change the answer
// when a list holds duplicates.
bool SaveFileData::Compare(const SaveFileData& other) const {
    return version == other.version && mStoryPosition == other.mStoryPosition && mName == other.mName &&
           mPronounSet == other.mPronounSet && mCurrentPosition == other.mCurrentPosition &&
           SaveCompare::SameCountAllFound(mInventory, other.mInventory, CompareWith) &&
           SaveCompare::SameCountAllFound(mChapterSaveData, other.mChapterSaveData, CompareWith) &&
           mBlockId == other.mBlockId && mCommandIds == other.mCommandIds &&
           mbUnlockedReverseEnding == other.mbUnlockedReverseEnding &&
           mbUnlockedUprightEnding == other.mbUnlockedUprightEnding && mReversePosition == other.mReversePosition &&
           mUprightPosition == other.mUprightPosition;
}

// Reports what Compare tests, one line per difference. The position lines show the raw packed
// keys, not book and chapter.
std::string SaveFileData::CompareVerbose(const SaveFileData& other) const {
    std::string text;
    Verbose(text, "version", version, other.version);
    Verbose(text, "mStoryPosition", mStoryPosition, other.mStoryPosition);
    Verbose(text, "mName", mName, other.mName);
    Verbose(text, "mPronounSet", Runtime::EnumToString(mPronounSet), Runtime::EnumToString(other.mPronounSet));
    Verbose(text, "mCurrentPosition", mCurrentPosition, other.mCurrentPosition);
    Verbose(text, "mInventory.Count", mInventory.size(), other.mInventory.size());
    // Only items of this record that the other lacks are listed; an extra item on the other side
    // shows up through the count line above.
    for (const auto& item : mInventory) {
        if (!other.HasInventoryItem(item)) {
            text += Runtime::Format("[InventoryItem] Mine:{0} Other:{1}\n", item.ToString(), "NULL");
        }
    }
    Verbose(text, "mChapterSaveData.Count", mChapterSaveData.size(), other.mChapterSaveData.size());
    for (const auto& record : mChapterSaveData) {
        if (!other.HasChapterSaveData(record)) {
            text += Runtime::Format("[mChapterSaveData] Mine:{0} Other:{1}\n", record.ToString(), "NULL");
        }
    }
    Verbose(text, "mBlockId", mBlockId, other.mBlockId);
    Verbose(text, "mCommandIds.Count", mCommandIds.size(), other.mCommandIds.size());
    // Stops at the shorter list to stay in bounds; the count line already tells of a longer tail.
    for (std::size_t i = 0; i < mCommandIds.size() && i < other.mCommandIds.size(); ++i) {
        if (mCommandIds[i] != other.mCommandIds[i]) {
            text += Runtime::Format("[mCommandIds[{0}]] Mine:{1} Other:{2}\n", i, mCommandIds[i], other.mCommandIds[i]);
        }
    }
    Verbose(text, "mbUnlockedReverseEnding", std::string(Bool(mbUnlockedReverseEnding)),
            std::string(Bool(other.mbUnlockedReverseEnding)));
    Verbose(text, "mbUnlockedUprightEnding", std::string(Bool(mbUnlockedUprightEnding)),
            std::string(Bool(other.mbUnlockedUprightEnding)));
    Verbose(text, "mReversePosition", mReversePosition, other.mReversePosition);
    Verbose(text, "mUprightPosition", mUprightPosition, other.mUprightPosition);
    return text;
}

bool SaveFileData::HasInventoryItem(const InventoryItem& item) const {
    return SaveCompare::Contains(mInventory, item, CompareWith);
}

bool SaveFileData::HasChapterSaveData(const ChapterSaveData& record) const {
    return SaveCompare::Contains(mChapterSaveData, record, CompareWith);
}

// Finds the chapter's record or adds one, so a lookup can grow the save; HasChapterSaveData tests
// without adding. The returned reference must not be kept across a later call, because adding a
// record can move the whole vector.
ChapterSaveData& SaveFileData::GetChapterSaveData(std::int32_t book, std::int32_t chapter) {
    const std::int32_t key = MathHelpers::PairUnsigned(book, chapter);
    for (auto& record : mChapterSaveData) {
        if (record.mKey == key) {
            return record;
        }
    }
    return mChapterSaveData.emplace_back(book, chapter);
}

// Adds up the choice values of all chapters: 2, -1 and 3 give 4, and a save without records gives
// 0.
std::int32_t SaveFileData::GetUprightReverseValue() const {
    // Summed in 64 bits so that the additions cannot overflow on the way.
    std::int64_t sum = 0;
    for (const auto& record : mChapterSaveData) {
        sum += record.mChoiceVal;
    }
    return static_cast<std::int32_t>(sum);
}

// Returns true only on the call that sets the flag, so a caller can tell a first unlock from a
// repeat.
bool SaveFileData::UnlockEnding(MenuChoiceType type) {
    bool& flag = type == MenuChoiceType::Reversed ? mbUnlockedReverseEnding : mbUnlockedUprightEnding;
    if (flag) {
        return false;
    }
    flag = true;
    return true;
}

// Gives (-1, -1) while no finale position is stored for that ending.
RouteProgress SaveFileData::GetHighestFinaleProgress(MenuChoiceType type) const {
    return RouteProgress::FromInt(type == MenuChoiceType::Reversed ? mReversePosition : mUprightPosition);
}

// A fixed position for each ending, independent of this save's progress.
RouteProgress SaveFileData::GetUprightReverseEndProgress(MenuChoiceType type) {
    return type == MenuChoiceType::Reversed ? RouteProgress(17, 0) : RouteProgress(16, 0);
}

// Overwrites without comparing, so it can also move a finale position back.
void SaveFileData::SetHighestFinaleProgress(MenuChoiceType type, std::int32_t book, std::int32_t chapter) {
    (type == MenuChoiceType::Reversed ? mReversePosition : mUprightPosition) = MathHelpers::PairUnsigned(book, chapter);
}

// Each ending keeps its own furthest position. With (16, 1) stored for a book's ending, (16, 2)
// replaces it, while a later (16, 0) is ignored.
void SaveFileData::SetHighestFinaleProgressIfHigher(std::int32_t book, std::int32_t chapter,
                                                    const IRouteBooks& routeData) {
    // Earlier books leave both finale positions alone, and the route data is not asked.
    if (book < 14) {
        return;
    }
    // A book without an ending type belongs to neither finale, so nothing is stored.
    auto ending = routeData.GetBookEndingType(book);
    if (!ending) {
        return;
    }
    if (IsLater({book, chapter}, GetHighestFinaleProgress(*ending))) {
        SetHighestFinaleProgress(*ending, book, chapter);
    }
}

void SaveFileData::SetHighestProgress(std::int32_t book, std::int32_t chapter) {
    mStoryPosition = MathHelpers::PairUnsigned(book, chapter);
}

void SaveFileData::SetCurrentProgress(std::int32_t book, std::int32_t chapter) {
    mCurrentPosition = MathHelpers::PairUnsigned(book, chapter);
}

// Returns true when the position moved forward. With (3, 2) stored, (3, 2) and (2, 9) return false
// and (4, 0) is stored.
bool SaveFileData::SetHighestProgressIfHigher(std::int32_t book, std::int32_t chapter) {
    if (!IsLater({book, chapter}, GetHighestProgress())) {
        return false;
    }
    SetHighestProgress(book, chapter);
    return true;
}

// Forgets the playthrough under way, inventory included. The furthest position, name, pronouns,
// chapter records and endings stay.
void SaveFileData::ClearCurrentProgress() {
    mCurrentPosition = -1;
    mBlockId = -1;
    mInventory.clear();
    mCommandIds.clear();
}

// Drops only the block and its command ids; the current position and the inventory stay, unlike in
// ClearCurrentProgress.
void SaveFileData::ClearCurrentTesselData() {
    mBlockId = -1;
    mCommandIds.clear();
}

// The total is a sum, so it is steered by handing the missing difference to one record, (118, 0),
// which is added if absent. With a total of 2 and a wanted value of 5, that record is given 3.
void SaveFileData::Debug_SetUprightReverseValue(std::int32_t value) {
    const std::int32_t difference = value - GetUprightReverseValue();
    GetChapterSaveData(118, 0).AddChoiceValue(difference);
}

std::string SaveFileData::ToString() const {
    std::string text;
    DebugPrintSaveData(text);
    return text;
}

// Appends to `text` without clearing it, so a caller can collect several dumps in one string.
// Positions are unpacked here, and an unset one prints as -1 for both indexes.
void SaveFileData::DebugPrintSaveData(std::string& text) const {
    text += "\tVersion: " + std::to_string(version) + "\n";
    text += "\tStory Position: " + GetHighestProgress().ToString() + "\n";
    text += "\tPlayer Name: " + mName + "\n";
    text += "\tPronoun Set: " + Runtime::EnumToString(mPronounSet) + "\n";
    text += "\tCurrent Position: " + GetCurrentProgress().ToString() + "\n";
    text += "\tInventory Items Start\n";
    for (const auto& item : mInventory) {
        text += "\t\t" + item.ToString() + "\n";
    }
    text += "\tInventory Items End\n";
    text += "\tChapter Save Data Start\n";
    for (const auto& record : mChapterSaveData) {
        text += "\t\t" + record.ToString() + "\n";
    }
    text += "\tChapter Save Data End\n";
    text += "\tBlock ID: " + std::to_string(mBlockId) + "\n";
    text += "\tCommand IDs Start:\n";
    for (auto id : mCommandIds) {
        text += "\t\t" + std::to_string(id) + "\n";
    }
    text += "\tCommand IDs End:\n\n";
    text += std::string("\tUnlocked Reverse Ending: ") + Bool(mbUnlockedReverseEnding) + "\n";
    text += std::string("\tUnlocked Upright Ending: ") + Bool(mbUnlockedUprightEnding) + "\n";
    text += "\tReverse Story Position: " + RouteProgress::FromInt(mReversePosition).ToString() + "\n";
    text += "\tUpright Story Position: " + RouteProgress::FromInt(mUprightPosition).ToString() + "\n";
}

} // namespace Talvorin
