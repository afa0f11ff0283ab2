/*
 * Answers IStoryIndices with a stored book and chapter index, both 0 unless given; the setters and
 * the constructor take values as they come, with no range check.
 */
#pragma once

#include "story/IRouteInfo.h"

namespace Talvorin {

class StoryIndices : public IStoryIndices {
public:
    StoryIndices() = default;
    StoryIndices(std::int32_t book, std::int32_t chapter) : mBook(book), mChapter(chapter) {}
    std::int32_t Book() const override { return mBook; }
    std::int32_t Chapter() const override { return mChapter; }
    void SetBook(std::int32_t book) { mBook = book; }
    void SetChapter(std::int32_t chapter) { mChapter = chapter; }

private:
    std::int32_t mBook = 0;
    std::int32_t mChapter = 0;
};

} // namespace Talvorin
