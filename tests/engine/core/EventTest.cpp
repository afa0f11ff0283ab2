/*
 * Checks the ways code can be told of a change: plain events, a property that announces its value,
 * and a subject that pushes values. The tests record what handlers receive and pin down what
 * happens when handlers are added, removed or disposed, even during a call or after the event is
 * gone. The last test covers the random generator, whose sequences must repeat for a seed and stay
 * within the requested range.
 */
#include "engine/core/Delegate.h"
#include "engine/core/Random.h"
#include "engine/core/ReactiveProperty.h"
#include "engine/core/Subject.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

TEST(EventTest, InvokesInOrderAndToleratesChangesWhileInvoking) {
    Event<int> e;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which captures it by reference and reads the token
    // assigned later.
    Event<int>::Token second = 0;
    e.Subscribe([&](int v) {
        log.push_back("a" + std::to_string(v));
        e.Unsubscribe(second);                                                  // removed before it runs
        e.Subscribe([&](int w) { log.push_back("late" + std::to_string(w)); }); // runs next time
    });
    second = e.Subscribe([&](int) { log.push_back("b"); });
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
    log.clear();
    // The second handler is already gone, so unsubscribing its token again does nothing. Another
    // "late" handler is added in this pass, but it too waits for the next one, so "late2" appears
    // once.
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "late2"}));
}

TEST(EventTest, ListenDisposesEvenAfterTheEventIsGone) {
    Subscription s;
    int calls = 0;
    {
        Event<> e;
        s = e.Listen([&] { ++calls; });
        e.Invoke();
        s.Dispose();
        e.Invoke();
        s = e.Listen([&] { ++calls; });
    }
    s.Dispose(); // the event died first: nothing happens
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, CopiedEventStartsEmpty) {
    Event<> e;
    int calls = 0;
    e.Subscribe([&] { ++calls; });
    // Handlers belong to the event they were added to, so a copied object does not call back into
    // the original's listeners.
    Event<> copy = e;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(EventTest, ReactivePropertyAnnouncesCurrentThenChangesOnly) {
    ReactiveProperty<std::string> text("hi");
    std::vector<std::string> seen;
    // Subscribing delivers "hi" at once. Setting the same value again is silent, so only "there"
    // follows.
    Subscription s = text.Subscribe([&](const std::string& v) { seen.push_back(v); });
    text.SetValue("hi");
    text.SetValue("there");
    s.Dispose();
    text.SetValue("gone");
    EXPECT_EQ(seen, (std::vector<std::string>{"hi", "there"}));
}

// Values are pushed to whoever is subscribed at that moment: 2 and 3 are summed, and 100 comes
// after the dispose.
TEST(EventTest, SubjectPushesToSubscribers) {
    Subject<int> subject;
    int sum = 0;
    Subscription s = subject.Subscribe([&](const int& v) { sum += v; });
    subject.OnNext(2);
    subject.OnNext(3);
    s.Dispose();
    subject.OnNext(100);
    EXPECT_EQ(sum, 5);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
    RandomGenerator a(42);
    RandomGenerator b(42);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(a.NextUInt(), b.NextUInt());
    }
    RandomGenerator g(7);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end, giving 3, 4 or 5, while the float range may
        // include it. The fixed seed makes the 2000 draws the same on each run, so finding a 5
        // does not depend on luck.
        int v = g.Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMax = sawMax || v == 5;
        float f = g.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawMax);
    // An empty range returns its bound.
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(RandomGenerator(1).Range(0.0f, 0.0f), 0.0f);

    // The shared generator restarts its sequence when given the same seed again.
    Random::InitState(9);
    int first = Random::Range(0, 1000);
    Random::InitState(9);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

} // namespace
