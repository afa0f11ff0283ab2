/*
 * Gives positions a total order, equality and a hash, so that progress can be compared as pairs
 * instead of packed keys.
 */
#pragma once
// A story position (book, chapter) unpacked from its saved key; (-1, -1) is no position.

#include <cstdint>
#include <string>
#include <string_view>

namespace Talvorin {

struct RouteProgress {
    std::int32_t bookIndex = -1;
    std::int32_t chapterIndex = -1;

    RouteProgress() = default;
    RouteProgress(std::int32_t book, std::int32_t chapter) : bookIndex(book), chapterIndex(chapter) {}

    // Both indexes must be set; the chapter counts from 0, so (3, 0) is a real position.
    bool HasProgress() const { return bookIndex >= 0 && chapterIndex >= 0; }

    // Keys outside 0..32767 are not positions the game ever stored.
    static RouteProgress FromInt(std::int32_t key);
    // Takes "book,chapter" or a book alone, which means chapter 0.
    static RouteProgress FromString(std::string_view text);

    std::string ToString() const;
    std::string ToDebugString() const;
    std::size_t GetHashCode() const;

    // Equality and the ordering below use the same two fields, so neither a < b nor b < a holds
    // exactly when a == b.
    friend bool operator==(const RouteProgress& a, const RouteProgress& b) {
        return a.bookIndex == b.bookIndex && a.chapterIndex == b.chapterIndex;
    }
    friend bool operator<(const RouteProgress& a, const RouteProgress& b) {
        // The book decides first and the chapter only breaks ties: (2, 5) < (3, 0). No position,
        // (-1, -1), sorts below every real one.
        return a.bookIndex < b.bookIndex || (a.bookIndex == b.bookIndex && a.chapterIndex < b.chapterIndex);
    }
    friend bool operator>(const RouteProgress& a, const RouteProgress& b) { return b < a; }
    friend bool operator<=(const RouteProgress& a, const RouteProgress& b) { return !(b < a); }
    friend bool operator>=(const RouteProgress& a, const RouteProgress& b) { return !(a < b); }
};

} // namespace Talvorin
