/*
 * Describes one book of a route: its title key, price entry, ending type and ordered chapters,
 * where a chapter's index is its place in the list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "save/MenuChoiceType.h"
#include "story/ChapterData.h"
#include "story/UR_Ending.h"

namespace Talvorin {

class BookData {
public:
    std::string titleLocKey;
    std::string CoinPurchaseId; // the coin price entry the book screen sells the book with
    // None marks a regular book; a set value also puts "full." before the title key.
    UR_Ending UprightReverseType = UR_Ending::None;
    std::vector<ChapterData> chapters;
    MIRELO_FIELDS(titleLocKey, CoinPurchaseId, UprightReverseType, chapters)

    bool IsUprightReverseBook() const { return UprightReverseType != UR_Ending::None; }
    MenuChoiceType EndingType() const { return EndingTypeOf(UprightReverseType); }
    // Unchecked: indices come from the catalogue itself.
    const ChapterData& GetChapterData(std::int32_t index) const { return chapters[std::size_t(index)]; }
    const ChapterData* GetChapterDataSafe(std::int32_t index) const {
        return index >= 0 && std::size_t(index) < chapters.size() ? &chapters[std::size_t(index)] : nullptr;
    }
    // A book without chapters gives -1, so a test such as chapter >= last passes for it.
    std::int32_t LastChapterIndex() const { return std::int32_t(chapters.size()) - 1; }
};

} // namespace Talvorin
