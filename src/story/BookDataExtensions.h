#pragma once
// The compact text ids of books, chapters and tales that analytics and spends use as item ids.

#include <cstdint>
#include <string>

#include "core/app/Characters.h"
#include "story/IRouteInfo.h"

namespace Talvorin {

class BookDataExtensions {
public:
    static constexpr const char* kPrologueLetter = "P";

    static std::string GetAbbreviation(Characters character);
    // Prologue books count from 1, route books from 6.
    static std::int32_t ConvertBookIndexToBookNumber(Characters character, std::int32_t bookIndex);
    static std::string GetBookString(Characters character, std::int32_t bookIndex);
    static std::string GetChapterString(Characters character, std::int32_t bookIndex, std::int32_t chapterIndex);
    static std::string GetChapterString(Characters character, const IStoryIndices& indices);
    // "-2" for the null route info.
    static std::string GetChapterString(const IRouteInfo& routeInfo);
    static std::string GetTaleString(Characters character, const std::string& sceneName);
};

} // namespace Talvorin
