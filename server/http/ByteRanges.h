#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Server {

// A Range header read against a file's size. Malformed headers and other units are ignored (the
// whole file is sent); ranges past the end are dropped, and when none is left, or the request
// asks for too many, the answer is 416.
struct ByteRanges {
    enum class Kind { Whole, Parts, Unsatisfiable };
    struct Part {
        std::uint64_t first = 0;
        std::uint64_t last = 0; // inclusive
    };

    static constexpr std::size_t kMaxParts = 16;

    Kind kind = Kind::Whole;
    std::vector<Part> parts;

    static ByteRanges Parse(std::string_view header, std::uint64_t size);
};

} // namespace Server
