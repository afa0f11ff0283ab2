/*
 * Checks that hooks run by phase and ascending order number, and that changes made by a hook wait
 * for the next pass. Hooks live in one shared registry, so the test removes what it adds.
 */
#include "engine/core/FrameHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

TEST(FrameHooksTest, OrderPhaseAndChangesWhileRunning) {
    std::vector<std::string> log;
    int late = 0;
    // Added first but ordered after the next hook, since 5 comes after -1.
    int b = FrameHooks::Add(
        FramePhase::Layout, [&] { log.push_back("b"); }, 5);
    int a = FrameHooks::Add(
        FramePhase::Layout,
        [&] {
            log.push_back("a");
            FrameHooks::Remove(b); // still runs in this pass
            late = FrameHooks::Add(
                FramePhase::Layout, [&] { log.push_back("late"); }, 10);
        },
        -1);
    int other = FrameHooks::Add(FramePhase::Render, [&] { log.push_back("render"); });
    FrameHooks::Run(FramePhase::Layout);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Without this, the second pass would run "a" again and add yet another late hook.
    FrameHooks::Remove(a);
    log.clear();
    FrameHooks::Run(FramePhase::Layout);
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    FrameHooks::Remove(late);
    FrameHooks::Remove(other);
}

} // namespace
