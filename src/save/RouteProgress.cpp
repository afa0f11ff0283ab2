/*
 * Converts story positions between their packed key, their text form and the (book, chapter) pair.
 * Both parsers answer unusable input with the default (-1, -1) instead of throwing, so callers
 * test HasProgress.
 */
#include "save/RouteProgress.h"

#include <charconv>
#include <functional>

#include "foundation/MathHelpers.h"
#include "runtime/Format.h"

namespace Talvorin {
namespace {

// Returns true only if the whole trimmed text is one 32-bit integer. `out` may already be written
// when it returns false, as with "12x", so callers must drop it then.
bool ParseInt(std::string_view text, std::int32_t& out) {
    // Integer parsing of the managed runtime: surrounding white space and a leading sign allowed.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    // std::from_chars accepts a minus sign but no plus, hence the strip.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

RouteProgress RouteProgress::FromInt(std::int32_t key) {
    // The range is checked before unpacking, so a cleared key of -1 gives no position.
    if (key < 0 || key >= 32768) {
        return {};
    }
    RouteProgress p;
    MathHelpers::UnpairUnsigned(key, p.bookIndex, p.chapterIndex);
    return p;
}

RouteProgress RouteProgress::FromString(std::string_view text) {
    auto comma = text.find(',');
    std::int32_t book = 0;
    // Without a comma the whole text is the book: "3" gives (3, 0), "3,2" gives (3, 2), and "3,"
    // gives no position because the chapter is empty.
    if (!ParseInt(text.substr(0, comma), book)) {
        return {};
    }
    if (comma == std::string_view::npos) {
        return {book, 0};
    }
    std::int32_t chapter = 0;
    if (!ParseInt(text.substr(comma + 1), chapter)) {
        return {};
    }
    return {book, chapter};
}

std::string RouteProgress::ToString() const {
    return Runtime::Format("BookIndex:{0} ChapterIndex:{1}", bookIndex, chapterIndex);
}

// Writes the form FromString reads back.
std::string RouteProgress::ToDebugString() const { return Runtime::Format("{0},{1}", bookIndex, chapterIndex); }

std::size_t RouteProgress::GetHashCode() const {
    // An int's hash is its value, as in the managed runtime.
    auto book = static_cast<std::uint32_t>(bookIndex);
    auto chapter = static_cast<std::uint32_t>(chapterIndex);
    // Equal positions hash alike, but different ones may collide: (4, 0) and (0, 1) both give 4.
    return static_cast<std::size_t>(book ^ (chapter << 2));
}

} // namespace Talvorin
