/*
 * Builds two text keys for a book: its title key and its scene bundle name, where indices 14 and
 * 15 both give book20-scenes.
 */
#include "story/BookConsts.h"

#include "story/BookData.h"

#include <cstdio>

namespace Talvorin {

std::string BookConsts::GetBookTitleKey(const BookData& book) {
    return book.IsUprightReverseBook() ? "full." + book.titleLocKey : book.titleLocKey;
}

std::string BookConsts::GetBookScenesBundle(std::int32_t bookIndex) {
    char text[32];
    std::snprintf(text, sizeof text, "book%02d-scenes", MapBookIndexForDisplay(bookIndex) + 6);
    return text;
}

} // namespace Talvorin
