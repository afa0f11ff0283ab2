#pragma once
// The fixed book layout of every character route.

#include <cstdint>
#include <string>

namespace Talvorin {

class BookData;

struct BookConsts {
    static constexpr std::int32_t RouteIndexOfFirstFinaleBook = 14;
    static constexpr std::int32_t RouteIndexOfLastNonFinaleBook = 13;
    static constexpr std::int32_t LastNonFinaleBook = 19;
    static constexpr std::int32_t RouteIndexOfBook20Upright = 14;
    static constexpr std::int32_t RouteIndexOfBook20Reverse = 15;
    static constexpr std::int32_t RouteIndexOfBook21Upright = 16;
    static constexpr std::int32_t RouteIndexOfBook21Reverse = 17;
    // The extra chapter record the debug tools set a slot's tally with; never a real book.
    static constexpr std::int32_t DebugBookIndex = 118;

    static constexpr std::int32_t RouteIndexToBookNumber(std::int32_t index) { return index + 6; }
    static constexpr std::int32_t BookNumberToRouteIndex(std::int32_t number) { return number - 6; }
    // Both Book XX finales show as 14, both Book XXI finales as 15.
    static constexpr std::int32_t MapBookIndexForDisplay(std::int32_t index) {
        if (index == 14 || index == 15)
            return 14;
        if (index == 16 || index == 17)
            return 15;
        return index;
    }
    static std::string GetBookTitleKey(const BookData& book);
    // "book06-scenes" .. "book21-scenes": one bundle per displayed book number, shared by routes.
    static std::string GetBookScenesBundle(std::int32_t bookIndex);
};

} // namespace Talvorin
