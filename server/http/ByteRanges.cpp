/*
 * Reads a Range header into inclusive byte spans clamped to the file's size. The list after the
 * unit is walked comma by comma on views of the header, without copying it. Reading stops at the
 * first malformed element with the whole file as the answer, while a well-formed element that
 * covers no byte is merely left out. Parts keep the order asked for, and overlaps are not merged.
 */
#include "server/http/ByteRanges.h"

#include <limits>
#include <optional>

namespace Server {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Digits only; a number too large for 64 bits saturates, which past any real size means the same.
std::optional<std::uint64_t> Number(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Rearranged from value * 10 + digit > max, which would itself overflow. Once saturated,
        // the value stays there for the remaining digits.
        if (value > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            value = std::numeric_limits<std::uint64_t>::max();
        else
            value = value * 10 + digit;
    }
    return value;
}

bool StartsWithUnit(std::string_view header) {
    constexpr std::string_view unit = "bytes=";
    if (header.size() < unit.size())
        return false;
    // Setting the bit 0x20 lowers ASCII letters, so "Bytes=" matches too.
    for (std::size_t i = 0; i < unit.size(); ++i)
        if ((header[i] | 0x20) != unit[i] && header[i] != unit[i])
            return false;
    return true;
}

} // namespace

ByteRanges ByteRanges::Parse(std::string_view header, std::uint64_t size) {
    ByteRanges whole;
    header = Trim(header);
    if (!StartsWithUnit(header))
        return whole;
    std::string_view list = header.substr(6);
    ByteRanges result;
    result.kind = Kind::Parts;
    std::size_t specs = 0;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view spec = Trim(list.substr(0, comma));
        // Empty elements, as in "0-1,,5-6", neither count towards the limit nor fail the header.
        if (!spec.empty()) {
            if (++specs > kMaxParts) {
                result.kind = Kind::Unsatisfiable;
                result.parts.clear();
                return result;
            }
            const std::size_t dash = spec.find('-');
            if (dash == std::string_view::npos)
                return whole;
            const std::string_view from = Trim(spec.substr(0, dash));
            const std::string_view to = Trim(spec.substr(dash + 1));
            if (from.empty()) {
                const auto suffix = Number(to);
                if (!suffix)
                    return whole;
                // With a size of 1000, "-200" gives 800-999 and "-5000" gives 0-999. "-0" adds no
                // part, so alone it ends as Unsatisfiable.
                if (*suffix > 0 && size > 0)
                    result.parts.push_back({*suffix >= size ? 0 : size - *suffix, size - 1});
            } else {
                const auto first = Number(from);
                // An open end, as in "500-", becomes the largest number and is cut to size - 1
                // below.
                const auto last =
                    to.empty() ? std::optional<std::uint64_t>(std::numeric_limits<std::uint64_t>::max()) : Number(to);
                if (!first || !last || *last < *first)
                    return whole;
                // This also means size is above 0, so size - 1 cannot wrap.
                if (*first < size)
                    result.parts.push_back({*first, std::min(*last, size - 1)});
            }
        }
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    if (specs == 0)
        return whole;
    if (result.parts.empty())
        result.kind = Kind::Unsatisfiable;
    return result;
}

} // namespace Server
