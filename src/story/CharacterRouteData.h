#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/Fields.h"
#include "save/IRouteBooks.h"
#include "save/MenuChoiceType.h"
#include "save/RouteProgress.h"
#include "story/BookData.h"
#include "story/RouteInfo.h"
#include "story/TaleData.h"

namespace Talvorin {

// One route of the catalogue: its books in reading order (the index is the book index) and
// its tales.
class CharacterRouteData : public IRouteBooks {
public:
    std::vector<BookData> books;
    std::vector<TaleData> tales;
    MIRELO_FIELDS(books, tales)

    const ChapterData& GetChapterData(std::int32_t book, std::int32_t chapter) const {
        return books[std::size_t(book)].GetChapterData(chapter);
    }
    const BookData* GetBookDataSafe(std::int32_t book) const;
    const ChapterData* GetChapterDataSafe(std::int32_t book, std::int32_t chapter) const;
    RouteProgress GetHighestBookChapterIndices() const;
    RouteProgress GetLastRegularChapterBeforeFinale() const;
    std::int32_t GetTotalNumberOfBooks() const;

    // Ascending indices of the books of ending type `type` (None: every regular book).
    std::vector<std::int32_t> GetBooksWithUprightReverseType(MenuChoiceType type) const;
    std::int32_t GetFirstBookIndexWithUprightReverseType(MenuChoiceType type) const;
    std::int32_t GetLastBookIndexWithUprightReverseType(MenuChoiceType type) const;
    // The same book back at the end of the list: no further book of this ending.
    std::int32_t GetNextBookWithUprightReverseType(MenuChoiceType type, std::int32_t bookIndex) const;
    std::int32_t GetPreviousBookWithUprightReverseType(MenuChoiceType type, std::int32_t bookIndex) const;
    std::int32_t GetRelativeFinaleProgress(MenuChoiceType type, std::int32_t bookIndex) const;
    bool HasURContent() const;
    bool HasCompleteRouteContent() const;
    // A bad index logs "Bad index N" and answers Upright.
    MenuChoiceType GetBookEndingTypeChecked(std::int32_t book) const;
    static MenuChoiceType GetBookEndingTypeHC(std::int32_t book);
    std::optional<StoryIndices> GetIndicesFromSceneName(const std::string& name) const;
    void ProcessTales();

    // The save layer's question: none when the route has no such book.
    std::optional<MenuChoiceType> GetBookEndingType(std::int32_t bookIndex) const override;
};

} // namespace Talvorin
