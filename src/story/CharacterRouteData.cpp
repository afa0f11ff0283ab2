/*
 * Answers questions about a route by book index, counted from 0. The ending queries rest on
 * GetBooksWithUprightReverseType, which scans the books anew at each call; first, last, next,
 * previous and relative position are then read from its ascending list. What a failed lookup
 * returns differs by method: null, an empty optional, -1, a default RouteProgress or the index
 * passed in. Callers must check for the right one.
 */
#include "story/CharacterRouteData.h"

#include "foundation/Logger.h"

#include <algorithm>

namespace Talvorin {

// The pointer leads into `books`, so it must not be kept across a change to that vector.
const BookData* CharacterRouteData::GetBookDataSafe(std::int32_t book) const {
    return book >= 0 && std::size_t(book) < books.size() ? &books[std::size_t(book)] : nullptr;
}

const ChapterData* CharacterRouteData::GetChapterDataSafe(std::int32_t book, std::int32_t chapter) const {
    const BookData* data = GetBookDataSafe(book);
    return data ? data->GetChapterDataSafe(chapter) : nullptr;
}

// A route of 18 books gives book 17 with that book's last chapter; an empty route gives a default
// RouteProgress.
RouteProgress CharacterRouteData::GetHighestBookChapterIndices() const {
    if (books.empty())
        return {};
    return {std::int32_t(books.size()) - 1, books.back().LastChapterIndex()};
}

// Index 13 is the last before the ending books, which GetBookEndingTypeHC starts at 14. A route
// with fewer than 14 books gives a default RouteProgress.
RouteProgress CharacterRouteData::GetLastRegularChapterBeforeFinale() const {
    const BookData* book = GetBookDataSafe(13);
    return book ? RouteProgress(13, book->LastChapterIndex()) : RouteProgress();
}

// The upright and reverse versions of a finale count as one book. With 14 regular books and all
// four ending books the answer is 14 + 1 + 1 = 16, although `books` holds 18.
std::int32_t CharacterRouteData::GetTotalNumberOfBooks() const {
    std::int32_t count = 0;
    bool book20 = false;
    bool book21 = false;
    for (const auto& book : books) {
        switch (book.UprightReverseType) {
        case UR_Ending::None: ++count; break;
        case UR_Ending::Book20_Upright:
        case UR_Ending::Book20_Reverse: book20 = true; break;
        case UR_Ending::Book21_Upright:
        case UR_Ending::Book21_Reverse: book21 = true; break;
        }
    }
    return count + (book20 ? 1 : 0) + (book21 ? 1 : 0);
}

// With the endings placed as in GetBookEndingTypeHC, Upright gives {14, 16} and Reversed gives
// {15, 17}.
std::vector<std::int32_t> CharacterRouteData::GetBooksWithUprightReverseType(MenuChoiceType type) const {
    std::vector<std::int32_t> result;
    for (std::size_t i = 0; i < books.size(); ++i) {
        if (books[i].EndingType() == type)
            result.push_back(std::int32_t(i));
    }
    return result;
}

std::int32_t CharacterRouteData::GetFirstBookIndexWithUprightReverseType(MenuChoiceType type) const {
    auto list = GetBooksWithUprightReverseType(type);
    return list.empty() ? -1 : list.front();
}

std::int32_t CharacterRouteData::GetLastBookIndexWithUprightReverseType(MenuChoiceType type) const {
    auto list = GetBooksWithUprightReverseType(type);
    return list.empty() ? -1 : list.back();
}

// For an Upright list of {14, 16}, 14 leads to 16 and 16 stays 16. A book outside the list, such
// as 3, leads to the first entry, 14. An empty list returns the index passed in.
std::int32_t CharacterRouteData::GetNextBookWithUprightReverseType(MenuChoiceType type, std::int32_t bookIndex) const {
    auto list = GetBooksWithUprightReverseType(type);
    if (list.empty())
        return bookIndex;
    auto at = std::find(list.begin(), list.end(), bookIndex);
    if (at == list.end())
        return list.front();
    return at + 1 == list.end() ? bookIndex : *(at + 1);
}

// Unlike the next-book query, a book outside the list comes back unchanged and is not moved into
// it. From {14, 16}, 16 gives 14, while 14 and 3 return themselves.
std::int32_t CharacterRouteData::GetPreviousBookWithUprightReverseType(MenuChoiceType type,
                                                                       std::int32_t bookIndex) const {
    auto list = GetBooksWithUprightReverseType(type);
    auto at = std::find(list.begin(), list.end(), bookIndex);
    if (at == list.end() || at == list.begin())
        return bookIndex;
    return *(at - 1);
}

// Position within the ending's own list: for {14, 16}, book 16 gives 1 and book 3 gives -1.
std::int32_t CharacterRouteData::GetRelativeFinaleProgress(MenuChoiceType type, std::int32_t bookIndex) const {
    auto list = GetBooksWithUprightReverseType(type);
    auto at = std::find(list.begin(), list.end(), bookIndex);
    return at == list.end() ? -1 : std::int32_t(at - list.begin());
}

// One book of each ending is enough here, whereas HasCompleteRouteContent wants exactly two of
// each.
bool CharacterRouteData::HasURContent() const {
    return GetFirstBookIndexWithUprightReverseType(MenuChoiceType::Upright) >= 0 &&
           GetFirstBookIndexWithUprightReverseType(MenuChoiceType::Reversed) >= 0;
}

bool CharacterRouteData::HasCompleteRouteContent() const {
    return GetBooksWithUprightReverseType(MenuChoiceType::Upright).size() == 2 &&
           GetBooksWithUprightReverseType(MenuChoiceType::Reversed).size() == 2;
}

// The Upright returned for a bad index looks like a real answer; GetBookEndingType keeps the two
// apart with an empty optional.
MenuChoiceType CharacterRouteData::GetBookEndingTypeChecked(std::int32_t book) const {
    const BookData* data = GetBookDataSafe(book);
    if (!data) {
        Logger::LogError("Bad index " + std::to_string(book));
        return MenuChoiceType::Upright;
    }
    return data->EndingType();
}

// Works from fixed indices without looking at any route, so its answer does not follow a change in
// `books`.
MenuChoiceType CharacterRouteData::GetBookEndingTypeHC(std::int32_t book) {
    if (book == 14 || book == 16)
        return MenuChoiceType::Upright;
    if (book == 15 || book == 17)
        return MenuChoiceType::Reversed;
    return MenuChoiceType::None;
}

// Searches in reading order, so the first chapter wins when two share a scene name.
std::optional<StoryIndices> CharacterRouteData::GetIndicesFromSceneName(const std::string& name) const {
    for (std::size_t b = 0; b < books.size(); ++b) {
        const auto& chapters = books[b].chapters;
        for (std::size_t c = 0; c < chapters.size(); ++c) {
            if (chapters[c].scene.Name() == name)
                return StoryIndices(std::int32_t(b), std::int32_t(c));
        }
    }
    return std::nullopt;
}

// The index is the tale's place in the list, so this must run again after tales are added, removed
// or reordered.
void CharacterRouteData::ProcessTales() {
    for (std::size_t i = 0; i < tales.size(); ++i)
        tales[i].assetBundleIndex = std::int32_t(i);
}

std::optional<MenuChoiceType> CharacterRouteData::GetBookEndingType(std::int32_t bookIndex) const {
    const BookData* data = GetBookDataSafe(bookIndex);
    if (!data)
        return std::nullopt;
    return data->EndingType();
}

} // namespace Talvorin
