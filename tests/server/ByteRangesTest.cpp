/*
 * Feeds range header texts and a size to ByteRanges::Parse and compares the result, flattened to a
 * short string by Describe, with a table. The expectations separate two failures: text that is
 * malformed or names another unit yields the whole content, while well-formed ranges with no part
 * inside the size yield 416.
 */
#include "server/http/ByteRanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Server::ByteRanges;

std::string Describe(const ByteRanges& r) {
    if (r.kind == ByteRanges::Kind::Whole)
        return "whole";
    if (r.kind == ByteRanges::Kind::Unsatisfiable)
        return "416";
    // Ends are inclusive, so ten bytes from the start read "0-9". An empty part list would give an
    // empty string, which no case expects.
    std::string out;
    for (const auto& part : r.parts)
        out += (out.empty() ? "" : ",") + std::to_string(part.first) + "-" + std::to_string(part.last);
    return out;
}

TEST(ByteRangesTest, HeadersAreReadAgainstTheRealSize) {
    // Builds "0-0,1-1,...,15-15". The seventeenth part, 16-16, also lies inside 40 bytes, so only
    // the number of parts can cause its 416.
    std::string sixteenParts;
    for (int i = 0; i < 16; ++i)
        sixteenParts += (i ? "," : "") + std::to_string(i) + "-" + std::to_string(i);
    const std::string sixteen = "bytes=" + sixteenParts;
    const std::string seventeen = sixteen + ",16-16";
    struct Case {
        std::string header;
        std::uint64_t size;
        std::string expected;
    } cases[] = {
        {"", 40, "whole"},
        {"bytes=0-9", 40, "0-9"},
        {"bytes=0-9,20-29", 40, "0-9,20-29"},
        {"bytes=30-", 40, "30-39"},
        {"bytes=-5", 40, "35-39"},
        {"bytes=-500", 40, "0-39"},
        {"bytes=35-99999999999999999999999", 40, "35-39"},
        {" bytes = 1-2", 40, "whole"},
        {"Bytes=1-2 , 4-4", 40, "1-2,4-4"},
        {"bytes=99999999999-", 40, "416"},
        {"bytes=40-", 40, "416"},
        {"bytes=-0", 40, "416"},
        {"bytes=0-", 0, "416"},
        {"bytes=50-60,0-1", 40, "0-1"},
        {"bytes=5-2", 40, "whole"},
        {"bytes=a-b", 40, "whole"},
        {"bytes=1", 40, "whole"},
        {"items=0-1", 40, "whole"},
        {"bytes=", 40, "whole"},
        {sixteen, 40, sixteenParts},
        {seventeen, 40, "416"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(ByteRanges::Parse(c.header, c.size)), c.expected) << "'" << c.header << "' of " << c.size;
}

} // namespace
