/*
 * Checks the per-session counters of a board game and the analytics event made from them. Two
 * tests play a scripted game on a small board and hand the finished game to SessionEnded; the
 * other drives the counters directly. Expected values are read back by lower-case key or from the
 * event's metrics.
 */
#include <gtest/gtest.h>

#include "boardgame/AmorvaneSessionCompletedEvent.h"
#include "boardgame/QVSessionData.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

// Keeps the metrics whose name starts with "qv_", since rfind with position 0 can match nowhere
// else. The order of Metrics() is kept, so a comparison also pins the order of the fields.
std::vector<std::string> MetricNames(const AmorvaneSessionCompletedEvent& event) {
    std::vector<std::string> names;
    for (const auto& [name, value] : event.Metrics()) {
        if (name.rfind("qv_", 0) == 0) {
            names.push_back(name + "=" + AnalyticsValueText(value));
        }
    }
    return names;
}

TEST(QVSessionDataTest, APlainLossSendsAllEightCountersAsZero) {
    Table t(LineBoard(), LineRules());
    t.human = Table::GoTo({"001", "002"});
    t.Play();
    QVSessionData session;
    session.SessionStarted(BoardGameAvatarType::Loruen);
    ASSERT_TRUE(session.SessionEnded(false, t.game->Human(), &t.Engine()));
    AmorvaneSessionCompletedEvent event(session);
    EXPECT_EQ(event.EventName(), "qv_session_completed");
    EXPECT_EQ(
        MetricNames(event),
        (std::vector<std::string>{"qv_win=0", "qv_winnpc=0", "qv_move1count=0", "qv_move2count=0", "qv_summoncount=0",
                                  "qv_move1purchased=0", "qv_move2purchased=0", "qv_summonpurchased=0"}));
    EXPECT_EQ(session.GetValue("keshfinalhearts"), 1);
}

TEST(QVSessionDataTest, CountsSpendingPurchasesAvatarsAndRefusesUnknownKeys) {
    Testing::LogCapture logs;
    QVSessionData session;
    // Spending comes in as a negative amount: -1 raises move1count to 1, and the gain after it
    // leaves that 1 alone.
    session.PowerupUsed(BoardGamePowerUpType::Move1Space, -1);
    session.PowerupUsed(BoardGamePowerUpType::Move1Space, 3); // a gain counts nothing
    session.PowerupPurchased(BoardGamePowerUpType::SummonNPC, 5);
    session.UpdateAvatar(BoardGameAvatarType::Magician);
    // Repeating the avatar must leave magician_used at 1, a flag rather than a tally.
    session.UpdateAvatar(BoardGameAvatarType::Magician);
    // Keys are case-sensitive: "win" is accepted elsewhere, "Win" is refused and logged.
    session.Set("Win", 1);
    session.Add("nope", 1);
    EXPECT_EQ(session.GetValue("move1count"), 1);
    EXPECT_EQ(session.GetValue("summonpurchased"), 5);
    EXPECT_EQ(session.GetValue("magician_used"), 1);
    EXPECT_FALSE(session.Has("Win"));
    EXPECT_TRUE(logs.Contains("Set() - Invalid Session Key:Win"));
    EXPECT_TRUE(logs.Contains("Add() - Invalid Session Key:nope"));
}

TEST(QVSessionDataTest, AWinNamesTheWonCharacter) {
    Table t(LineBoard(), LineRules());
    t.human = Table::GoTo({"001", "000"});
    t.Play();
    QVSessionData session;
    ASSERT_TRUE(session.SessionEnded(true, t.game->Human(), &t.Engine()));
    EXPECT_EQ(session.GetValue("win"), 1);
    EXPECT_EQ(session.GetValue("winnpc"), static_cast<int>(BoardGameCharacter::Kesh));
    EXPECT_EQ(session.GetValue("keshfinalhearts"), 2);
}

} // namespace
