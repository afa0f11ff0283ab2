/*
 * Steps a ServerTimer through simulated frames and notes in one list the order in which a loop
 * subscriber and an end timer are called.
 */
#include "tests/account/AccountFixture.h"

#include "account/ServerTimer.h"

#include "engine/core/GameObject.h"

namespace {

using AccountTesting::AccountTest;
using Talvorin::ServerTimer;

// Each tick runs the loop callbacks, then the end timers; stopping the clock drops the callbacks.
TEST_F(AccountTest, TheLoopCallbackRunsEachTickBeforeTheEndTimersUntilTheClockStops) {
    LogInDevice();
    Engine::GameObject::Create(ServerTimer::kObjectName);
    ServerTimer* timer = ServerTimer::Instance();
    ASSERT_NE(timer, nullptr);
    std::vector<std::string> seen;
    ServerTimer::loopCallback.Subscribe([&] { seen.push_back("loop"); });
    // MinValue has passed on any clock, so the timer is due at the first tick; it fires once and
    // is missing from the second.
    timer->AddEndTimerItem("due", Runtime::DateTime::MinValue, [&] { seen.push_back("timer"); });
    timer->Init();
    ASSERT_TRUE(Testing::RunUntilAnswered(
        app, [&] { return seen.size() >= 3; }, 300));
    EXPECT_EQ(seen, (std::vector<std::string>{"loop", "timer", "loop"}));

    timer->StopTimer();
    timer->Init();
    seen.clear();
    app.StepFrames(150);
    EXPECT_TRUE(seen.empty());
}

} // namespace
