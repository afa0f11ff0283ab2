// `--clock`: the moment a run starts at, and the whole system (the embedded backend
// included) moving from it one frame step a frame.
#include "GameClock.h"
#include "EmbeddedBackend.h"

#include "tests/harness/HeadlessApp.h"

#include "runtime/Clock.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace Talvorin {
namespace {

// The expected moments are built from calendar numbers, so the parser is not checked against
// itself.
std::int64_t Utc(int y, int mo, int d, int h, int mi, int s) {
    return Runtime::DateTime(y, mo, d, h, mi, s, Runtime::DateTimeKind::Utc).Ticks();
}

TEST(GameClockTest, ParsesUtcAndLocalTimesOnlyInTheirExactForms) {
    Testing::HeadlessApp app;
    // A fixed offset keeps the local case independent of the machine's time zone: 17:00 without a
    // Z, two hours east, is 15:00 UTC.
    app.Clock().SetLocalOffset(Runtime::TimeSpan::FromHours(2));
    EXPECT_EQ(GameClock::ParseStart("2024-03-01T17:00:00Z"), Utc(2024, 3, 1, 17, 0, 0));
    EXPECT_EQ(GameClock::ParseStart("2024-03-01T17:00:00"), Utc(2024, 3, 1, 15, 0, 0)) << "local, two hours east";
    EXPECT_EQ(GameClock::ParseStart("2024-02-29T23:59:59Z"), Utc(2024, 2, 29, 23, 59, 59));
    // Some have the wrong shape: a missing part, a fraction, an offset, a sign in the year, a
    // small t. Others have the right shape but name no real moment, such as 29 February in 2023,
    // which is no leap year, or hour 24.
    for (const char* bad :
         {"", "2024-03-01", "2024-03-01 17:00:00Z", "2024-03-01T17:00Z", "2024-03-01T17:00:00.5Z",
          "2024-03-01T17:00:00+01:00", "2024-03-01T17:00:00ZZ", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z",
          "2024-03-01T24:00:00Z", "2024-03-01T17:60:00Z", "+024-03-01T17:00:00Z", "2024-03-01t17:00:00Z"}) {
        EXPECT_FALSE(GameClock::ParseStart(bad).has_value()) << bad;
    }
}

TEST(GameClockTest, HeadlessTheBackendsTimeMovesOneStepAFrame) {
    Testing::HeadlessApp app;
    EmbeddedBackend backend;
    std::string error;
    ASSERT_TRUE(backend.Start(app.DataPath(), EmbeddedBackend::FindContentDir(), error)) << error;
    const std::int64_t start = Utc(2024, 3, 1, 17, 0, 0);
    GameClock::Start(start, true);
    EXPECT_EQ(Runtime::Clock::UtcNowTicks(), start) << "before the first frame";
    app.StepFrames(60);
    // The first frame still shows the start itself, so 60 frames make 59 steps, 59/60 of a second.
    // The division comes last so that the result is rounded once and not at each step.
    EXPECT_EQ(Runtime::Clock::UtcNowTicks(), start + 59 * Runtime::Clock::kTicksPerSecond / 60);

    httplib::Client client(backend.BaseUrl());
    const nlohmann::json login{{"AndroidDeviceId", "clock-test"}, {"CreateAccount", true}, {"TitleId", "T"}};
    auto logged = client.Post("/Client/LoginWithAndroidDeviceID", login.dump(), "application/json");
    ASSERT_TRUE(logged && logged->status == 200) << (logged ? logged->body : "no answer");
    // The time request needs the session ticket from the login, sent in its X-Authorization
    // header.
    const std::string ticket = nlohmann::json::parse(logged->body)["data"].value("SessionTicket", "");
    auto time = client.Post("/Client/GetTime", {{"X-Authorization", ticket}}, "{}", "application/json");
    ASSERT_TRUE(time && time->status == 200) << (time ? time->body : "no answer");
    const std::string answered = nlohmann::json::parse(time->body)["data"].value("Time", "");
    // Times in this form sort as text in the order they happen. The clock stands just under one
    // second past the start, so the answer must lie within that second; a backend on the system's
    // clock would fall outside it.
    EXPECT_GE(answered, "2024-03-01T17:00:00");
    EXPECT_LE(answered, "2024-03-01T17:00:01.000Z");
    EXPECT_EQ(answered.back(), 'Z') << answered;
    // The clock is shared by the whole process, so the started one is ended here.
    GameClock::Stop();
}

} // namespace
} // namespace Talvorin
