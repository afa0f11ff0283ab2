// The one-pass JSON reader behind scene files: what it accepts, what it refuses and where.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scenefile/JsonTree.h"

namespace {

using Engine::JsonTree;
using Kind = JsonTree::Kind;

// Nodes lie in one flat sequence with the root at 0, and Member returns the index of a value. The
// text holds two "a" keys: the lookup gives the later, while the earlier list is still reached by
// its index.
TEST(JsonTreeTest, ValuesKeepTheirKindsAndStringsDecodeEscapes) {
    // The text is pieced together because a raw literal doesn't interpret \x; the two UTF-8 bytes
    // need an ordinary literal.
    const std::string text = R"({"a": [1, -0, 2.5, 1e3, 9223372036854775808, true, false, null], "s": "plain", )"
                             R"("e": "q\"b\\s\/\n\u00e9\ud83d\ude00", "u": "caf)"
                             "\xc3\xa9"
                             R"(", "o": {}, "a": "last"})";
    JsonTree tree;
    ASSERT_TRUE(tree.Parse(text)) << tree.Error();
    const std::uint32_t list = tree.Member(0, "a");
    // Of two equal keys the last counts.
    EXPECT_EQ(tree.At(list).Text(), "last");
    std::uint32_t first = 2; // the root, the first key, then the list
    ASSERT_TRUE(tree.At(first).IsArray());
    std::vector<Kind> kinds;
    // The elements follow their list directly, and end is the index just past them. Next steps to
    // the following sibling.
    for (std::uint32_t at = first + 1; at < tree.At(first).end; at = tree.Next(at))
        kinds.push_back(tree.At(at).kind);
    // The fifth number is 2^63, one more than a signed 64-bit integer holds, so it becomes a
    // Number; -0 stays an Integer.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Integer, Kind::Integer, Kind::Number, Kind::Number, Kind::Number,
                                        Kind::True, Kind::False, Kind::Null}));
    EXPECT_EQ(tree.At(first + 3).number, 2.5);
    EXPECT_EQ(tree.At(tree.Member(0, "s")).Text(), "plain");
    EXPECT_EQ(tree.At(tree.Member(0, "e")).Text(), "q\"b\\s/\n\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(tree.At(tree.Member(0, "u")).Text(), "caf\xc3\xa9");
    EXPECT_TRUE(tree.At(tree.Member(0, "o")).IsObject());
    const std::string run(37, 'x');
    // Long plain stretches surround an escape and a two-byte character, so text has to be carried
    // over correctly at each change. The same tree is parsed again and holds just the new text.
    ASSERT_TRUE(tree.Parse("[\"" + run + "\\n" + run + "\xc3\xa9" + run + "\"]")) << tree.Error();
    EXPECT_EQ(tree.At(1).Text(), run + "\n" + run + "\xc3\xa9" + run);
    // Index 0 can mean "not found" because the root is nobody's member.
    EXPECT_EQ(tree.Member(0, "missing"), 0u);
}

TEST(JsonTreeTest, MalformedTextIsRefusedAtItsFault) {
    struct Case {
        const char* what;
        std::string text;
        // Counted in bytes from 0. A bad escape or byte is reported where it begins, and an
        // unterminated string at the end of the text: 5 for five bytes.
        std::size_t offset;
    };
    const std::vector<Case> cases = {
        {"empty", "", 0},
        {"missing value", R"({"a": })", 6},
        {"trailing comma", "[1,]", 3},
        {"text after the end", "{} x", 3},
        {"unterminated string", R"(["abc)", 5},
        {"raw control character", "[\"a\tb\"]", 3},
        {"control character after a long plain run", "[\"" + std::string(40, 'a') + "\tb\"]", 42},
        {"ill-formed UTF-8 after a long plain run", "[\"" + std::string(23, 'a') + "\xff\"]", 25},
        {"bad escape", R"(["\x"])", 2},
        {"short unicode escape", R"(["\u12"])", 2},
        {"lone low surrogate", R"(["\udc00"])", 2},
        {"high surrogate alone", R"(["\ud800x"])", 2},
        {"overlong UTF-8", "[\"\xc0\xaf\"]", 2},
        {"encoded surrogate", "[\"\xed\xa0\x80\"]", 2},
        {"cut UTF-8", "[\"\xe2\x82\"]", 2},
        {"leading zero", "[01]", 2},
        {"bare minus", "[-]", 1},
        {"fraction without digits", "[1.]", 1},
        {"number too large", "[1e999]", 1},
        {"bare word", "[nul]", 1},
        {"unquoted key", "{a: 1}", 1},
        {"missing colon", R"({"a" 1})", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        JsonTree tree;
        EXPECT_FALSE(tree.Parse(c.text));
        EXPECT_EQ(tree.ErrorOffset(), c.offset) << tree.Error();
        EXPECT_FALSE(tree.Error().empty());
    }
}

// The limit lies somewhere from 200 to below 100000 levels. The deep text has to come back as an
// ordinary error, not as a crash.
TEST(JsonTreeTest, NestingPastTheLimitIsRefusedWithoutExhaustingTheStack) {
    JsonTree tree;
    EXPECT_TRUE(tree.Parse(std::string(200, '[') + std::string(200, ']')));
    EXPECT_FALSE(tree.Parse(std::string(100000, '[') + std::string(100000, ']')));
    EXPECT_EQ(tree.Error(), "nested too deeply");
}

} // namespace
