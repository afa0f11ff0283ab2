#pragma once
// The story record: one slot per route (0 the prologue, 1..6 the characters). Uploaded as
// JSON under "story".

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "runtime/DateTime.h"
#include "save/MireloDataSource.h"
#include "save/SaveFileData.h"

namespace Talvorin {

class StorySaveFile {
public:
    static constexpr std::int32_t kSaveVersion = 3;
    static constexpr std::size_t kMaxSaveSlots = 7;

    std::int32_t mVersion = kSaveVersion;
    std::vector<SaveFileData> mSaveData; // an empty array stands for a record without slots
    Runtime::DateTime mSaveDate = Runtime::DateTime::MinValue;
    MIRELO_FIELDS(mVersion, mSaveData, mSaveDate)

    StorySaveFile() : mSaveData(kMaxSaveSlots) {}
    // Always seven slots: slots the source lacks are fresh.
    StorySaveFile(const StorySaveFile& other);
    StorySaveFile& operator=(const StorySaveFile& other);
    StorySaveFile(StorySaveFile&&) noexcept = default;
    StorySaveFile& operator=(StorySaveFile&&) noexcept = default;

    bool IsNewerThanClient() const { return mVersion > kSaveVersion; }

    bool Compare(const StorySaveFile& other, MireloDataSource dataSource) const;
    std::string CompareVerbose(const StorySaveFile* other, MireloDataSource dataSource) const;
    std::string ToString() const;

    // Reading drops slots beyond the seventh; they name no route.
    void OnDeserialized();
};

} // namespace Talvorin
