/*
 * Keeps a running choice total for one chapter under a single integer key that stands for both
 * book and chapter.
 */
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Fields.h"
#include "foundation/MathHelpers.h"

namespace Talvorin {

// One chapter's upright/reversed tally, keyed by the chapter's packed position.
struct ChapterSaveData {
    std::int32_t mKey = 0;
    std::int32_t mChoiceVal = 0;
    MIRELO_FIELDS(mKey, mChoiceVal)

    ChapterSaveData() = default;
    // RouteProgress::FromInt later splits this key again, so both must follow the same packing
    // scheme.
    ChapterSaveData(std::int32_t book, std::int32_t chapter) : mKey(MathHelpers::PairUnsigned(book, chapter)) {}

    void AddChoiceValue(std::int32_t value) { mChoiceVal += value; }
    void SetChoiceValue(std::int32_t value) { mChoiceVal = value; }
    // Clears the total but keeps the key, so the entry still belongs to its chapter.
    void Reset() { mChoiceVal = 0; }
    bool Compare(const ChapterSaveData& other) const { return mKey == other.mKey && mChoiceVal == other.mChoiceVal; }
    std::int32_t GetBookIndex() const;
    std::string ToString() const;
};

} // namespace Talvorin
