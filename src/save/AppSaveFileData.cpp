/*
 * Compares two save records and turns them into text. Compare answers whether they match and stops
 * at the first difference, while CompareVerbose goes through the same fields and collects the
 * differences as readable lines. Both take the data source and leave out certain fields for Cloud
 * or Playfab. List entries are matched through the SaveCompare helpers, which the Has lookups use
 * as well. ToString and DebugPrintSaveData write out a single record, including the save date,
 * which neither comparison looks at.
 */
#include "save/AppSaveFileData.h"

#include "runtime/Format.h"
#include "save/SaveCompare.h"

namespace Talvorin {
namespace {

// Handed to SaveCompare so that records are matched by their own Compare method.
auto CompareWith = [](const auto& a, const auto& b) { return a.Compare(b); };

// Two absent records count as equal, and one absent against one present as different. The nested
// Compare is called only when both exist, so an empty optional is not dereferenced.
template <class T>
bool SameNested(const std::optional<T>& mine, const std::optional<T>& theirs) {
    if (!mine || !theirs) {
        return !mine && !theirs;
    }
    return mine->Compare(*theirs);
}

// Gives flags the same spelling in the difference report and in the dump.
const char* Bool(bool b) { return b ? "True" : "False"; }

// Adds a line only when the values differ: coins of 5 against 7 give "[mCoins] Mine:5 Other:7".
// The name becomes part of the format string, so it must not contain braces.
template <class T>
void VerboseField(std::string& text, const char* name, const T& mine, const T& theirs) {
    // Written as a negated == so that T needs no != of its own.
    if (!(mine == theirs)) {
        text += Runtime::Format(std::string("[") + name + "] Mine:{0} Other:{1}\n", mine, theirs);
    }
}

// Kept apart from VerboseField so that flags go through Bool and read True or False.
void VerboseBool(std::string& text, const char* name, bool mine, bool theirs) {
    if (mine != theirs) {
        text += Runtime::Format(std::string("[") + name + "] Mine:{0} Other:{1}\n", Bool(mine), Bool(theirs));
    }
}

// Both present: the nested record lists its own differences; otherwise only presence differs.
template <class T>
void VerboseNested(std::string& text, const char* name, const std::optional<T>& mine, const std::optional<T>& theirs) {
    if (mine && theirs) {
        // The nested text is appended as it comes, without this field's name in front.
        text += mine->CompareVerbose(*theirs);
    } else if (!SameNested(mine, theirs)) {
        text += Runtime::Format(std::string("[") + name + "] Mine:{0} Other:{1}\n", mine ? "Valid" : "NULL",
                                theirs ? "Valid" : "NULL");
    }
}

// Searches in one direction: each of our records is looked for in the other list, but not the
// reverse. With A here and A and B there, the report has the count line, 1 against 2, and does not
// name B; calling it from the other save does.
template <class T>
void VerboseRecords(std::string& text, const char* name, const std::vector<T>& mine, const std::vector<T>& theirs) {
    if (mine.size() != theirs.size()) {
        text += Runtime::Format(std::string("[") + name + ".Count] Mine:{0} Other:{1}\n", mine.size(), theirs.size());
    }
    for (const auto& item : mine) {
        if (!SaveCompare::Contains(theirs, item, CompareWith)) {
            text +=
                Runtime::Format(std::string("[") + name + "] Mine:{0} Other:{1}\n", item.ToString(), "NONE MATCHES");
        }
    }
}

// Follows VerboseRecords, but for plain values, and adds the index in our list. With mTaleScenes
// holding a and b here and only a there, it writes "[mTaleScenes.Count] Mine:2 Other:1" and then
// "[mTaleScenes[1]] Mine:b Other:NONE MATCHES".
template <class T>
void VerboseValues(std::string& text, const char* name, const std::vector<T>& mine, const std::vector<T>& theirs) {
    if (mine.size() != theirs.size()) {
        text += Runtime::Format(std::string("[") + name + ".Count] Mine:{0} Other:{1}\n", mine.size(), theirs.size());
    }
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (!SaveCompare::Contains(theirs, mine[i])) {
            text +=
                Runtime::Format(std::string("[") + name + "[{0}]] Mine:{1} Other:{2}\n", i, mine[i], "NONE MATCHES");
        }
    }
}

// start and end must bring their own newlines; for an empty list they follow each other directly.
template <class T>
void DumpValues(std::string& text, const char* start, const char* end, const std::vector<T>& list) {
    text += start;
    for (const auto& v : list) {
        // Decided at compile time because std::to_string takes no std::string, so the other branch
        // must not be compiled for string lists.
        if constexpr (std::is_same_v<T, std::string>) {
            text += "\t\t" + v + "\n";
        } else {
            text += "\t\t" + std::to_string(v) + "\n";
        }
    }
    text += end;
}

// Same layout as DumpValues, for types that have their own ToString.
template <class T>
void DumpRecords(std::string& text, const char* start, const char* end, const std::vector<T>& list) {
    text += start;
    for (const auto& v : list) {
        text += "\t\t" + v.ToString() + "\n";
    }
    text += end;
}

} // namespace

// Each group returns false on a mismatch, so the order of the groups changes the work done but not
// the answer. A field added here also needs its line in CompareVerbose under the same data source
// condition, or the report will not explain the result.
bool AppSaveFileData::Compare(const AppSaveFileData& other, MireloDataSource dataSource) const {
    if (mVersion != other.mVersion || mCoins != other.mCoins || mKeys != other.mKeys || mHeart != other.mHeart ||
        mSpade != other.mSpade || mbGiveCoinsFirstTime != other.mbGiveCoinsFirstTime ||
        mPrologueVersion != other.mPrologueVersion || mbGiveKeysFirstTime != other.mbGiveKeysFirstTime ||
        mbWheelFirstTime != other.mbWheelFirstTime || mPrologueState != other.mPrologueState ||
        mProloguePlayCount != other.mProloguePlayCount) {
        return false;
    }
    // Cloud leaves these three out: saves that differ just in mLastKeyUpdate match for Cloud and
    // differ for any other source.
    if (dataSource != MireloDataSource::Cloud &&
        (mLastFortuneRedeemed != other.mLastFortuneRedeemed || !SameNested(mDailyWheel, other.mDailyWheel) ||
         mLastKeyUpdate != other.mLastKeyUpdate)) {
        return false;
    }
    if (!SaveCompare::SameCountAllFound(mTrinkets, other.mTrinkets, CompareWith) ||
        !SaveCompare::SameCountAllFound(mSpecialScenes, other.mSpecialScenes, CompareWith) ||
        !SaveCompare::SameCountAllFound(mTaleScenes, other.mTaleScenes) ||
        !SaveCompare::SameCountAllFound(mPostcardData, other.mPostcardData, CompareWith)) {
        return false;
    }
    if (mName != other.mName || mPronounSet != other.mPronounSet) {
        return false;
    }
    if (!SaveCompare::SameCountAllFound(mIllustrations, other.mIllustrations) ||
        !SaveCompare::SameCountAllFound(mBooks, other.mBooks) ||
        !SaveCompare::SameCountAllFound(mPaidChoices, other.mPaidChoices)) {
        return false;
    }
    if (mCloudSaveCounter != other.mCloudSaveCounter || !SameNested(mDailyTarot, other.mDailyTarot) ||
        mTarotFTUE_State != other.mTarotFTUE_State || !SameNested(mBoardGame, other.mBoardGame) ||
        mbGiveCoinsFirstLink != other.mbGiveCoinsFirstLink) {
        return false;
    }
    // Play time is left out for Playfab alone, so 10 minutes against 12 is no difference there but
    // is one for Cloud.
    if (dataSource != MireloDataSource::Playfab && mPlayTime != other.mPlayTime) {
        return false;
    }
    // The moment only: a UTC and an unspecified stamp of the same instant are the same checkpoint.
    if (mSaleCheckpointTime != other.mSaleCheckpointTime || mSaleStoreProgress != other.mSaleStoreProgress) {
        return false;
    }
    // Reached only when every group above agreed, so the paid tales decide the result.
    return SaveCompare::SameCountAllFound(mPaidTales, other.mPaidTales);
}

// Does not stop at a difference, so one call can report several, in the order of the fields below.
// The text stays empty when nothing was found to report.
std::string AppSaveFileData::CompareVerbose(const AppSaveFileData& other, MireloDataSource dataSource) const {
    std::string text;
    VerboseField(text, "mVersion", mVersion, other.mVersion);
    VerboseField(text, "mCoins", mCoins, other.mCoins);
    VerboseField(text, "mKeys", mKeys, other.mKeys);
    VerboseField(text, "mHeart", mHeart, other.mHeart);
    VerboseField(text, "mSpade", mSpade, other.mSpade);
    VerboseBool(text, "mbGiveCoinsFirstTime", mbGiveCoinsFirstTime, other.mbGiveCoinsFirstTime);
    VerboseField(text, "mPrologueVersion", mPrologueVersion, other.mPrologueVersion);
    VerboseBool(text, "mbGiveKeysFirstTime", mbGiveKeysFirstTime, other.mbGiveKeysFirstTime);
    VerboseBool(text, "mbWheelFirstTime", mbWheelFirstTime, other.mbWheelFirstTime);
    // Enums are turned into text first, so the names are both what is compared and what the line
    // shows.
    VerboseField(text, "mPrologueState", Runtime::EnumToString(mPrologueState),
                 Runtime::EnumToString(other.mPrologueState));
    VerboseField(text, "mProloguePlayCount", mProloguePlayCount, other.mProloguePlayCount);
    // Has to stay the same condition as in Compare, or fields ignored for Cloud would be reported
    // as differences.
    if (dataSource != MireloDataSource::Cloud) {
        VerboseField(text, "mLastFortuneRedeemed", mLastFortuneRedeemed, other.mLastFortuneRedeemed);
        // Prints both wheels whole, unlike the nested records below, which go through
        // VerboseNested and list their own differences when both exist.
        if (!SameNested(mDailyWheel, other.mDailyWheel)) {
            text +=
                Runtime::Format("[mDailyWheel] Mine:{0} Other:{1}\n", mDailyWheel ? mDailyWheel->ToString() : "NULL",
                                other.mDailyWheel ? other.mDailyWheel->ToString() : "NULL");
        }
        VerboseField(text, "mLastKeyUpdate", mLastKeyUpdate, other.mLastKeyUpdate);
    }
    VerboseRecords(text, "mTrinkets", mTrinkets, other.mTrinkets);
    VerboseRecords(text, "mSpecialScenes", mSpecialScenes, other.mSpecialScenes);
    VerboseValues(text, "mTaleScenes", mTaleScenes, other.mTaleScenes);
    VerboseRecords(text, "mPostcardData", mPostcardData, other.mPostcardData);
    VerboseField(text, "mName", mName, other.mName);
    VerboseField(text, "mPronounSet", Runtime::EnumToString(mPronounSet), Runtime::EnumToString(other.mPronounSet));
    VerboseValues(text, "mIllustrations", mIllustrations, other.mIllustrations);
    VerboseValues(text, "mBooks", mBooks, other.mBooks);
    VerboseValues(text, "mPaidChoices", mPaidChoices, other.mPaidChoices);
    VerboseField(text, "mCloudSaveCounter", mCloudSaveCounter, other.mCloudSaveCounter);
    VerboseNested(text, "mDailyTarot", mDailyTarot, other.mDailyTarot);
    VerboseField(text, "mTarotFTUE_State", Runtime::EnumToString(mTarotFTUE_State),
                 Runtime::EnumToString(other.mTarotFTUE_State));
    VerboseNested(text, "mBoardGame", mBoardGame, other.mBoardGame);
    VerboseBool(text, "mbGiveCoinsFirstLink", mbGiveCoinsFirstLink, other.mbGiveCoinsFirstLink);
    if (dataSource != MireloDataSource::Playfab) {
        VerboseField(text, "mPlayTime", mPlayTime.ToString(), other.mPlayTime.ToString());
    }
    VerboseField(text, "mSaleCheckpointTime", mSaleCheckpointTime.ToString("o"),
                 other.mSaleCheckpointTime.ToString("o"));
    VerboseField(text, "mSaleStoreProgress", mSaleStoreProgress, other.mSaleStoreProgress);
    VerboseValues(text, "mPaidTales", mPaidTales, other.mPaidTales);
    return text;
}

// Uses the same match as the save comparison, so both agree on when two trinkets are the same.
bool AppSaveFileData::HasTrinket(const TrinketItem& item) const {
    return SaveCompare::Contains(mTrinkets, item, CompareWith);
}
bool AppSaveFileData::HasSpecialScene(const SpecialScene& scene) const {
    return SaveCompare::Contains(mSpecialScenes, scene, CompareWith);
}
// Scene names are plain strings, so no CompareWith is passed.
bool AppSaveFileData::HasTaleScene(const std::string& name) const { return SaveCompare::Contains(mTaleScenes, name); }
bool AppSaveFileData::HasPostcardData(const PostcardData& postcard) const {
    return SaveCompare::Contains(mPostcardData, postcard, CompareWith);
}

std::string AppSaveFileData::ToString() const {
    std::string text;
    DebugPrintSaveData(text);
    return text;
}

// Appends to text and does not clear it, so a caller can put a heading in front; ToString starts
// from an empty string. The fields written here are indented by one tab and list entries by two.
// No data source is involved, so the fields that a comparison may skip are written too.
void AppSaveFileData::DebugPrintSaveData(std::string& text) const {
    text += "\tVersion: " + std::to_string(mVersion) + "\n";
    text += "\tCoins: " + std::to_string(mCoins) + "\n";
    text += "\tKeys: " + std::to_string(mKeys) + "\n";
    text += "\tHeart Meter: " + std::to_string(mHeart) + "\n";
    text += "\tSpade Meter: " + std::to_string(mSpade) + "\n";
    text += std::string("\tGive Coins First Time: ") + Bool(mbGiveCoinsFirstTime) + "\n";
    text += "\tPrologue Version: " + std::to_string(mPrologueVersion) + "\n";
    text += "\tPrologue State: " + Runtime::EnumToString(mPrologueState) + "\n";
    text += "\tPrologue Play Count: " + std::to_string(mProloguePlayCount) + "\n";
    text += Runtime::Format("\tLast Fortune Redeemed: {0}\n", mLastFortuneRedeemed);
    // Nested records bring their own layout and line ends, as nothing is added after them here;
    // the fallback text therefore carries its own newline.
    text += mDailyWheel ? mDailyWheel->ToString() : "No daily wheel data!\n";
    text += std::string("\tWheel First Time: ") + Bool(mbWheelFirstTime) + "\n";
    DumpRecords(text, "\tTrinket Items Start\n", "\tTrinket Items End\n", mTrinkets);
    DumpRecords(text, "\tSpecial Scenes Start\n", "\tSpecial Scenes End\n", mSpecialScenes);
    DumpRecords(text, "\tPostcards Start\n", "\tPostcards End\n", mPostcardData);
    DumpValues(text, "\tTale Scenes Start\n", "\tTale Scenes End\n", mTaleScenes);
    text += "\tLast Key Update: " + std::to_string(mLastKeyUpdate) + "\n";
    text += std::string("\tGive Keys First Time: ") + Bool(mbGiveKeysFirstTime) + "\n";
    text += "\tPlayer Name: " + mName + "\n";
    text += "\tPronoun Set: " + Runtime::EnumToString(mPronounSet) + "\n";
    DumpValues(text, "\tIllustrations Start\n", "\tIllustrations End\n", mIllustrations);
    DumpValues(text, "\tOwned Books Start\n", "\tOwned Books End\n", mBooks);
    DumpValues(text, "\tOwned Paid Choices Start\n", "\tOwned Paid Choices End\n", mPaidChoices);
    text += "\tCloud Save Counter: " + std::to_string(mCloudSaveCounter) + "\n";
    text += mDailyTarot ? mDailyTarot->ToString() : "No daily tarot data!\n";
    text += "\tTarot FTUE State: " + Runtime::EnumToString(mTarotFTUE_State) + "\n";
    text += mBoardGame ? mBoardGame->ToString() : "No boardgame data!\n";
    text += std::string("\tGive Coins First Link: ") + Bool(mbGiveCoinsFirstLink) + "\n";
    text += "\tSave Date: " + mSaveDate.ToString("o") + "\n";
    text += "\tPlay Time: " + mPlayTime.ToString() + "\n";
    text += "\tSale Checkpoint Time: " + mSaleCheckpointTime.ToString("o") + "\n";
    text += "\tSale Store Progress: " + std::to_string(mSaleStoreProgress) + "\n";
    DumpValues(text, "\tOwned Paid Tales Start\n", "\tOwned Paid Tales End\n", mPaidTales);
}

} // namespace Talvorin
