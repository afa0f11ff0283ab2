/*
 * Recovers the book and chapter from a tally's packed key through RouteProgress, so neither has to
 * be stored separately.
 */
#include "save/ChapterSaveData.h"

#include "runtime/Format.h"
#include "save/RouteProgress.h"

namespace Talvorin {

std::int32_t ChapterSaveData::GetBookIndex() const { return RouteProgress::FromInt(mKey).bookIndex; }

std::string ChapterSaveData::ToString() const {
    auto p = RouteProgress::FromInt(mKey);
    return Runtime::Format("Book: {0}, Chapter: {1}, Upright:{2}", p.bookIndex, p.chapterIndex, mChoiceVal);
}

} // namespace Talvorin
