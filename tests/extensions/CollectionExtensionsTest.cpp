/*
 * Exercises the collection, string and synchronization helpers on small literal inputs. Each test
 * builds its own containers, so no state passes between them and they can run in any order. The
 * expectations lean on edge cases: empty input, null elements, null pointers and repeated keys.
 * The last test runs several threads against one set and judges the totals only after joining
 * them.
 */
#include <gtest/gtest.h>

#include <list>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "extensions/AggregateStringExtensions.h"
#include "extensions/ContentCheckExtensions.h"
#include "extensions/DefaultDictionary.h"
#include "extensions/FlushingExtensions.h"
#include "extensions/NoneExtensions.h"
#include "extensions/NullCheckExtensions.h"
#include "extensions/PopExtensions.h"
#include "extensions/RandomExtensions.h"
#include "extensions/SynchronizedSet.h"

using namespace Jyr::Plugins;

TEST(ContentCheckExtensions, UnicodeWhiteSpace) {
    struct Case {
        const char* text;
        bool glyphs;
    };
    // The two predicates must be exact opposites for these inputs, so one flag drives both checks.
    // The escaped cases are multi-byte UTF-8 sequences, which have to be decoded to code points
    // before they can be classified.
    for (Case c : {Case{"", false}, Case{"   ", false}, Case{" a ", true}, Case{"\t\r\n", false},
                   Case{"\xC2\xA0\xE3\x80\x80", false} /* no-break and ideographic space */,
                   Case{"\xE2\x80\x8B", true} /* zero-width space is not white space */}) {
        EXPECT_EQ(ContentCheckExtensions::HasGlyphs(c.text), c.glyphs) << c.text;
        EXPECT_EQ(ContentCheckExtensions::IsNullOrWhitespace(c.text), !c.glyphs) << c.text;
    }
    EXPECT_TRUE(ContentCheckExtensions::IsNullOrEmpty(""));
    EXPECT_FALSE(ContentCheckExtensions::IsNullOrEmpty(" "));
}

TEST(AggregateStringExtensions, JoinsTextForms) {
    EXPECT_EQ(AggregateStringExtensions::AggregateString(std::vector<int>{1, 2, 3}, ", "), "1, 2, 3");
    EXPECT_EQ(AggregateStringExtensions::AggregateString(std::vector<int>{}, ", "), "");
    std::string b = "b";
    // A null element contributes no text but keeps its separators, so b, null, b joined with '|'
    // gives "b||b".
    std::vector<const std::string*> withNull{&b, nullptr, &b};
    EXPECT_EQ(AggregateStringExtensions::AggregateString(withNull, '|'), "b||b");
}

TEST(FlushingExtensions, ReturnsInOrderAndEmpties) {
    std::list<std::string> items{"x", "y"};
    auto copy = FlushingExtensions::Flush(items);
    EXPECT_EQ(copy, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(items.empty());
}

TEST(NoneAndNonNulls, Sequences) {
    std::vector<int> empty;
    EXPECT_TRUE(NoneExtensions::None(empty));
    // With a predicate, None asks whether no element matches: 1 and 3 are both odd, so it holds,
    // while the 2 in the next call breaks it.
    EXPECT_TRUE(NoneExtensions::None(std::vector<int>{1, 3}, [](int v) { return v % 2 == 0; }));
    EXPECT_FALSE(NoneExtensions::None(std::vector<int>{1, 2}, [](int v) { return v % 2 == 0; }));
    int a = 1, c = 3;
    std::vector<int*> items{&a, nullptr, &c};
    std::vector<int*> kept;
    for (int* p : NullCheckExtensions::NonNulls(items)) {
        kept.push_back(p);
    }
    // Compares the pointers themselves, so the filter must pass on the original addresses in their
    // original order.
    EXPECT_EQ(kept, (std::vector<int*>{&a, &c}));
}

TEST(PopExtensions, PopsLastAndReportsEmptyOrNull) {
    std::vector<int> list{1, 2};
    EXPECT_EQ(PopExtensions::PopFromEnd(list), 2);
    EXPECT_EQ(list.size(), 1u);
    list.clear();
    try {
        PopExtensions::PopFromEnd(list);
        // Reached only if the pop did not throw; FAIL records the failure and returns from the
        // test.
        FAIL();
    } catch (const EmptyCollectionException& e) {
        EXPECT_STREQ(e.what(), "Cannot pop from an empty collection");
    }
    std::vector<int>* none = nullptr;
    // A null collection pointer raises a different exception type from an empty collection, so
    // callers can tell the two apart.
    EXPECT_THROW(PopExtensions::PopFromEnd(none), std::invalid_argument);
}

TEST(RandomExtensions, DrawsAnElementOrRaisesOnEmpty) {
    // The fixed seed makes the generator's sequence repeatable; the loop checks the range of the
    // draws, not which elements come up.
    std::mt19937 gen(7);
    std::vector<int> items{4, 5, 6};
    for (int i = 0; i < 20; ++i) {
        int v = RandomExtensions::GetRandom(items, gen);
        EXPECT_TRUE(v >= 4 && v <= 6);
    }
    EXPECT_THROW(RandomExtensions::GetRandom(std::vector<int>{}), EmptyCollectionException);
}

TEST(DefaultDictionary, StoreAndDoNotStore) {
    int made = 0;
    DefaultDictionary<int, std::vector<int>> store(
        [&] {
            ++made;
            return std::vector<int>{};
        },
        DefaultHandlingMode::Store);
    // The first access runs the factory and stores its vector; the second finds that same vector.
    // So made stays at 1 and both 10 and 11 end up in one list of size 2.
    store[1].push_back(10);
    store[1].push_back(11);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(store.Get(1).size(), 2u);
    EXPECT_EQ(store.Count(), 1u);

    // This factory receives the missing key, so "abc" yields its length, 3, on each miss.
    DefaultDictionary<std::string, int> noStore([](const std::string& k) { return static_cast<int>(k.size()); },
                                                DefaultHandlingMode::DoNotStore);
    EXPECT_EQ(noStore.Get("abc"), 3);
    noStore["abc"] = 99; // a fresh default, not stored
    EXPECT_EQ(noStore.Get("abc"), 3);
    EXPECT_EQ(noStore.Count(), 0u);
    int out = 0;
    // Lookups that merely ask about a key see stored entries only and do not fall back to the
    // default.
    EXPECT_FALSE(noStore.TryGetValue("abc", out));
    EXPECT_FALSE(noStore.ContainsKey("abc"));

    DefaultDictionary<int, int> fixed(5, DefaultHandlingMode::DoNotStore);
    EXPECT_EQ(fixed.Get(1), 5);
    // An explicit Add stores the pair even in DoNotStore mode, which governs only what a miss
    // does. Key 2 is therefore the single key left, and adding it again throws.
    fixed.Add(2, 7);
    EXPECT_THROW(fixed.Add(2, 8), std::invalid_argument);
    EXPECT_EQ(fixed.Keys(), std::vector<int>{2});
}

TEST(SynchronizedSet, ConcurrentWritersAndReaders) {
    SynchronizedSet<int> set;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // threads run.
        threads.emplace_back([&set, t] {
            for (int i = 0; i < 500; ++i) {
                // Thread t writes t * 1000 up to t * 1000 + 499, so the ranges never overlap and 4
                // * 500 gives 2000 distinct values.
                set.Add(t * 1000 + i);
                (void)set.Contains(i);
                (void)set.Count();
            }
        });
    }
    for (auto& th : threads) {
        // Joining first makes the count final and keeps the set alive for as long as a thread uses
        // it.
        th.join();
    }
    EXPECT_EQ(set.Count(), 2000u);
    EXPECT_TRUE(set.Remove(1000));
    EXPECT_FALSE(set.Contains(1000));
    set.Clear();
    EXPECT_EQ(set.Count(), 0u);
}
