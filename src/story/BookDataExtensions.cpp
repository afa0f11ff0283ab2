/*
 * Composes short item ids from a character letter, a padded book number and a chapter number.
 * Chapter ids extend book ids, while tale ids share the letter and take the scene name as it
 * comes.
 */
#include "story/BookDataExtensions.h"

#include "story/NullRouteInfo.h"

#include <cstdio>

namespace Talvorin {

std::string BookDataExtensions::GetAbbreviation(Characters character) {
    switch (character) {
    case Characters::None: return kPrologueLetter;
    case Characters::Kesh: return "K";
    case Characters::Vilme: return "V";
    case Characters::Corvan: return "C";
    case Characters::Tharro: return "T";
    case Characters::Sabrel: return "S";
    case Characters::Dravo: return "D";
    default: return "?";
    }
}

std::int32_t BookDataExtensions::ConvertBookIndexToBookNumber(Characters character, std::int32_t bookIndex) {
    // Finale pairs are not folded here as they are for display: route index 15 gives 21, not 20,
    // so upright and reverse books keep different ids.
    return character == Characters::None ? bookIndex + 1 : bookIndex + 6;
}

std::string BookDataExtensions::GetBookString(Characters character, std::int32_t bookIndex) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", ConvertBookIndexToBookNumber(character, bookIndex));
    return GetAbbreviation(character) + "B" + number;
}

std::string BookDataExtensions::GetChapterString(Characters character, std::int32_t bookIndex,
                                                 std::int32_t chapterIndex) {
    // Kesh, book 0, chapter 0 gives KB06C1; the chapter number is not padded.
    return GetBookString(character, bookIndex) + "C" + std::to_string(chapterIndex + 1);
}

std::string BookDataExtensions::GetChapterString(Characters character, const IStoryIndices& indices) {
    return GetChapterString(character, indices.Book(), indices.Chapter());
}

std::string BookDataExtensions::GetChapterString(const IRouteInfo& routeInfo) {
    // Tested first, so that no id is built from the null route's character and indices.
    if (NullRouteInfo::Is(routeInfo))
        return "-2";
    return GetChapterString(routeInfo.Character(), routeInfo.StoryIndices());
}

std::string BookDataExtensions::GetTaleString(Characters character, const std::string& sceneName) {
    return GetAbbreviation(character) + "B" + sceneName;
}

} // namespace Talvorin
