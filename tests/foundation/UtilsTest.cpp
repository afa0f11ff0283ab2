/*
 * Pins down the edge results of the foundation helpers: hashing, integer pairing, text formatting,
 * path joining, date differences, pooling and random picks. Most checks compare literal input with
 * a literal result, so editing an expected value here means the behaviour seen by callers has
 * changed. The tests that roll or shuffle seed Engine::Random first, because its state lives
 * outside the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/DateTimeExtensions.h"
#include "foundation/MathHelpers.h"
#include "foundation/ObjectPool.h"
#include "foundation/Utils.h"
#include "foundation/WeightedRandomSimple.h"

#include <algorithm>

using namespace Talvorin;

TEST(Fnv1Hash32, HashesUtf16CodeUnits) {
    EXPECT_EQ(Utils::FNV1Hash32(""), 0x811C9DC5u);
    // This is the result of xor first and multiply second, the FNV-1a order, despite the name.
    // Swapping the two steps would change the hashes.
    EXPECT_EQ(Utils::FNV1Hash32("abc"), 0x1A47E90Bu);
    // "é" is one unit (0x00E9), not its two UTF-8 bytes; "😀" is two surrogate units.
    EXPECT_EQ(Utils::FNV1Hash32("caf\xC3\xA9"), Utils::FNV1Hash32(u"caf\u00E9"));
    EXPECT_EQ(Utils::FNV1Hash32("\xF0\x9F\x98\x80"), Utils::FNV1Hash32(u"\xD83D\xDE00"));
    // Widening the UTF-8 bytes one by one would hash 0x00C3 and 0x00A9 in place of 0x00E9; this
    // line rules that out.
    EXPECT_NE(Utils::FNV1Hash32("caf\xC3\xA9"), Utils::FNV1Hash32(u"caf\u00C3\u00A9"));
}

TEST(MathHelpers, SzudzikPairsAreOrderedAndInvert) {
    struct Case {
        int x, y, z;
    };
    // For x < y the number is y*y + x, otherwise x*x + x + y. So (2, 5) gives 25 + 2 = 27, while
    // (5, 2) gives 25 + 5 + 2 = 32.
    for (Case c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{1, 0, 2}, Case{1, 1, 3}, Case{2, 5, 27}, Case{5, 2, 32},
                   Case{4095, 4094, 4095 * 4095 + 4095 + 4094}}) {
        EXPECT_EQ(MathHelpers::PairUnsigned(c.x, c.y), c.z);
        // No case expects -1, so an output that is left unwritten fails the test.
        int x = -1, y = -1;
        MathHelpers::UnpairUnsigned(c.z, x, y);
        EXPECT_EQ(x, c.x) << c.z;
        EXPECT_EQ(y, c.y) << c.z;
    }
}

TEST(Utils, PlainPrintUsesLargestNonZeroUnit) {
    using Runtime::TimeSpan;
    // Units below the largest non-zero one are printed even when they are zero.
    EXPECT_EQ(Utils::PlainPrint(TimeSpan(1, 0, 0, 5)), "1d 0h 0m 5s");
    EXPECT_EQ(Utils::PlainPrint(TimeSpan(0, 0, 59)), "59s");
    EXPECT_EQ(Utils::PlainPrint(TimeSpan::Zero), "0s");
    EXPECT_EQ(Utils::PlainPrint(TimeSpan(0, 2, 0)), "2m 0s");
    EXPECT_EQ(Utils::PlainPrint(TimeSpan(3, 0, 1)), "3h 0m 1s");
    // The sign is carried by the separate parts: minus 65 seconds splits into -1 minute and -5
    // seconds.
    EXPECT_EQ(Utils::PlainPrint(TimeSpan(0, -1, -5)), "-1m -5s");
}

TEST(Utils, ApplicationVersions) {
    EXPECT_EQ(Utils::IntApplicationVersion("1.23"), 123);
    // The dot is dropped without padding, so 10.5 becomes 105 and not 1050.
    EXPECT_EQ(Utils::IntApplicationVersion("10.5"), 105);
    EXPECT_EQ(Utils::StrApplicationVersion(123), "1.23");
    EXPECT_THROW(Utils::IntApplicationVersion("1.2a"), std::invalid_argument);
    EXPECT_THROW(Utils::IntApplicationVersion(""), std::invalid_argument);
    EXPECT_TRUE(Utils::ValidateApplicationVersionString("1.23"));
    // The validator is stricter than the conversion, which accepts two digits before the dot, as
    // in 10.5 above.
    EXPECT_FALSE(Utils::ValidateApplicationVersionString("12.3"));
    EXPECT_FALSE(Utils::ValidateApplicationVersionString("1.234"));
}

TEST(Utils, UrlEscapes) {
    // The percent sign is escaped too, so converting a string twice changes it again.
    EXPECT_EQ(Utils::ConvertToURLString("50% off!"), "50%25%20off%21");
    EXPECT_EQ(Utils::ConvertToURLString("a{b}"), "a%7Bb%7D");
    EXPECT_EQ(Utils::ConvertToURLString("a&b=c+d/e;f.g-h_i\xC3\xA9"), "a&b=c+d/e;f.g-h_i\xC3\xA9");
    EXPECT_EQ(Utils::ConvertToURLString("l1\nl2"), "l1%0Al2");
}

TEST(Utils, CombinePaths) {
    EXPECT_EQ(Utils::CombinePaths({}), "");
    EXPECT_EQ(Utils::CombinePaths({"a", "b", "c.txt"}), "a/b/c.txt");
    EXPECT_EQ(Utils::CombinePaths({"a/", "", "b"}), "a/b");
    // A part that starts with a slash discards what came before it.
    EXPECT_EQ(Utils::CombinePaths({"a", "/root", "b"}), "/root/b");
}

TEST(Utils, CombinationsKeepOrder) {
    std::vector<int> items{1, 2, 3};
    // Choosing nothing gives one empty combination, while asking for more items than there are
    // gives no combination.
    EXPECT_EQ(Utils::Combinations(items, 0), (std::vector<std::vector<int>>{{}}));
    EXPECT_EQ(Utils::Combinations(items, 2), (std::vector<std::vector<int>>{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_TRUE(Utils::Combinations(items, 4).empty());
}

TEST(DateTimeExtensions, SecondsSinceRoundsDown) {
    using Runtime::DateTime;
    DateTime then = DateTimeExtensions::LinuxEpoch;
    EXPECT_EQ(DateTimeExtensions::SecondsSinceInt64(DateTime(1970, 1, 1, 0, 0, 0, 999), then), 0);
    // Half a second before the epoch is -1; cutting towards zero would give 0.
    EXPECT_EQ(DateTimeExtensions::SecondsSinceInt64(DateTime(1969, 12, 31, 23, 59, 59, 500), then), -1);
}

TEST(ObjectPool, LimitsAndLastInFirstOut) {
    int made = 0;
    std::vector<int> store(10);
    // Allocate creates 3 objects up front, and -1 lifts the limit, so the fourth Get makes a new
    // one. Both pools share `made` as the index into `store`, using 5 of its 10 slots.
    ObjectPool<int*> unlimited([&] { return &store[static_cast<std::size_t>(made++)]; }, 3, -1);
    unlimited.Allocate();
    EXPECT_EQ(made, 3);
    int* a = unlimited.Get();
    unlimited.Get();
    unlimited.Get();
    EXPECT_NE(unlimited.Get(), nullptr);
    // Objects handed out are counted as well: all four are out at this point.
    EXPECT_EQ(unlimited.CurrentCount, 4);
    unlimited.Return(a);
    EXPECT_EQ(unlimited.Get(), a);

    ObjectPool<int*> limited([&] { return &store[static_cast<std::size_t>(made++)]; }, 1, 1);
    int gets = 0;
    limited.onGet = [&](int*) { ++gets; };
    limited.Allocate();
    EXPECT_NE(limited.Get(), nullptr);
    // At its limit the pool gives null, and onGet is not run for that call, so `gets` stays at 1.
    EXPECT_EQ(limited.Get(), nullptr);
    EXPECT_EQ(gets, 1);
    EXPECT_EQ(limited.CurrentCount, 1);
}

TEST(WeightedRandomSimple, ZeroWeightsAreNeverChosen) {
    Engine::Random::InitState(42);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(WeightedRandomSimple::WeightedRollEZ({0, 0, 5}), 2);
        EXPECT_EQ(WeightedRandomSimple::WeightedRollExt({0, 7, 0}), 1);
        int pick = WeightedRandomSimple::WeightedRollEZ({1, 0, 1});
        EXPECT_NE(pick, 1);
    }
    // With nothing to choose the result is still index 0, so a caller has to check for an empty
    // list before indexing with it.
    EXPECT_EQ(WeightedRandomSimple::WeightedRollEZ({}), 0);
    EXPECT_EQ(WeightedRandomSimple::WeightedRollEZ({0, 0}), 0);
    EXPECT_EQ(WeightedRandomSimple::WeightedRollExt({}), 0);
    EXPECT_EQ(WeightedRandomSimple::GetTotalWeight({1, 2, 3}), 6);
}

TEST(Utils, ShuffleKeepsTheElements) {
    Engine::Random::InitState(7);
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    Utils::Shuffle(items);
    // Sorting a copy takes the order out of the comparison; only a lost, doubled or changed
    // element fails.
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}
