/*
 * Copies, compares and prints the story record and trims it after reading. Copying always yields
 * kMaxSaveSlots slots, while moving takes the source's array as it is, so a record without slots
 * stays that way only if it is moved. The save date is carried and printed but plays no part in
 * Compare.
 */
#include "save/StorySaveFile.h"

#include "core/app/Characters.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"

namespace Talvorin {

// Starts from seven fresh slots and overwrites those the source has: with three source slots, 0 to
// 2 are copied and 3 to 6 stay fresh; with nine, slots 7 and 8 are left out.
StorySaveFile::StorySaveFile(const StorySaveFile& other)
    : mVersion(other.mVersion), mSaveData(kMaxSaveSlots), mSaveDate(other.mSaveDate) {
    for (std::size_t i = 0; i < kMaxSaveSlots && i < other.mSaveData.size(); ++i) {
        mSaveData[i] = other.mSaveData[i];
    }
}

StorySaveFile& StorySaveFile::operator=(const StorySaveFile& other) {
    if (this != &other) {
        // The copy is finished before this record changes, so an exception while copying leaves it
        // intact. The move then picks the defaulted move assignment and does not call this
        // operator again.
        StorySaveFile copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool StorySaveFile::Compare(const StorySaveFile& other, MireloDataSource /*dataSource*/) const {
    // Comes before the version check, so two records without slots are equal whatever their
    // versions.
    if (mSaveData.empty() || other.mSaveData.empty()) {
        return mSaveData.empty() && other.mSaveData.empty();
    }
    if (mVersion != other.mVersion || mSaveData.size() != other.mSaveData.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mSaveData.size(); ++i) {
        if (!mSaveData[i].Compare(other.mSaveData[i])) {
            return false;
        }
    }
    return true;
}

std::string StorySaveFile::CompareVerbose(const StorySaveFile* other, MireloDataSource /*dataSource*/) const {
    if (!other) {
        return "[StorySaveFile] other is NULL\n";
    }
    std::string text;
    if (mSaveData.empty() || other->mSaveData.empty()) {
        if (mSaveData.empty() != other->mSaveData.empty()) {
            text += Runtime::Format("[mSaveData] Mine:{0} Other:{1}\n", mSaveData.empty() ? "NULL" : "Valid?",
                                    other->mSaveData.empty() ? "NULL" : "Valid?");
        }
        return text;
    }
    if (mVersion != other->mVersion) {
        text += Runtime::Format("[mVersion] Mine:{0} Other:{1}\n", mVersion, other->mVersion);
    }
    // Reported although Compare ignores it, so text from here does not mean that Compare returns
    // false.
    if (mSaveDate.Ticks() != other->mSaveDate.Ticks()) {
        text += Runtime::Format("[mSaveDate] Mine:{0} Other:{1}\n", mSaveDate.ToString("o"),
                                other->mSaveDate.ToString("o"));
    }
    if (mSaveData.size() != other->mSaveData.size()) {
        text += Runtime::Format("[mSaveData.Length] Mine:{0} Other:{1}\n", mSaveData.size(), other->mSaveData.size());
        return text;
    }
    // Every slot gets its SLOT line, even when it has no differences; equal records therefore
    // still give a non-empty text.
    for (std::size_t i = 0; i < mSaveData.size(); ++i) {
        text += Runtime::Format("SLOT {0}:{1}\n", i, mSaveData[i].CompareVerbose(other->mSaveData[i]));
    }
    while (!text.empty() && text.back() == '\n') {
        text.pop_back();
    }
    return text;
}

std::string StorySaveFile::ToString() const {
    std::string count = mSaveData.empty() ? "0 (List is NULL)" : std::to_string(mSaveData.size());
    std::string text = Runtime::Format("StorySaveFile() Version: {0} Save Slot Count: {1} SaveDate: {2}\n", mVersion,
                                       count, mSaveDate.ToString("o"));
    for (std::size_t i = 0; i < 4 && i < mSaveData.size(); ++i) {
        text +=
            "\t" + Runtime::EnumToString(static_cast<Characters>(i)) + " SAVE SLOT (slot " + std::to_string(i) + ")\n";
        mSaveData[i].DebugPrintSaveData(text);
    }
    return text;
}

// Only shortens: nine slots become seven with a warning about two, while a shorter or empty array
// is left as read.
void StorySaveFile::OnDeserialized() {
    if (mSaveData.size() > kMaxSaveSlots) {
        Logger::LogWarning("StorySaveFile: dropping " + std::to_string(mSaveData.size() - kMaxSaveSlots) +
                           " slots beyond the seventh");
        mSaveData.resize(kMaxSaveSlots);
    }
}

} // namespace Talvorin
