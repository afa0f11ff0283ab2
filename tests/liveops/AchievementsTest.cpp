/*
 * Checks when the achievement manager passes a report on, by reading back achievements.json from
 * the app's data folder. HeadlessApp is built first in both tests, so they start with a fresh
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "liveops/achievements/GooglePlayAchievementManager.h"
#include "sdk/games/GamesService.h"
#include "tests/harness/HeadlessApp.h"

using namespace Talvorin;

namespace {

nlohmann::json Reports(const Testing::HeadlessApp& app) {
    auto text = Engine::Files::ReadAllText((std::filesystem::path(app.DataPath()) / "achievements.json").string());
    // A missing file reads as an empty list, so a test that expects no reports also passes when
    // nothing was written.
    return text ? nlohmann::json::parse(text.value())["reports"] : nlohmann::json::array();
}

TEST(AchievementsTest, ReportsKnownOpenAchievementsOnceSignedIn) {
    Testing::HeadlessApp app;
    Games::GamesService::SetKnownAchievements({"prologue", "chapter_1"});
    GooglePlayAchievementManager manager;
    manager.AchievementEarned("prologue"); // before sign-in: dropped
    int callbacks = 0;
    manager.Init([&] { ++callbacks; });
    // No frame is stepped, so the callback must run inside Init.
    EXPECT_EQ(callbacks, 1);
    manager.AchievementEarned("chapter_1");
    manager.AchievementEarned("chapter_1"); // the loaded list still shows it open
    manager.AchievementEarned("unknown");
    manager.AchievementEarned("");
    // Reporting does not update the list loaded at sign-in, hence two equal entries. The early,
    // unknown and empty ids add none.
    EXPECT_EQ(Reports(app), nlohmann::json::parse(R"([{"id":"chapter_1","percent":100.0},
                                                      {"id":"chapter_1","percent":100.0}])"));
    manager.Init([&] { ++callbacks; }); // signed in already: no second load
    EXPECT_EQ(callbacks, 1);

    Games::GamesService::Reset(); // a new run: signed out, the file keeps the state
    GooglePlayAchievementManager next;
    next.Init({});
    // This manager loads the list anew and finds chapter_1 earned, so the repeat below leaves the
    // file at two reports.
    EXPECT_TRUE(next.HasEarnedAchievement("chapter_1"));
    next.AchievementEarned("chapter_1");
    EXPECT_EQ(Reports(app).size(), 2u);
}

TEST(AchievementsTest, FailedSignInReportsNothing) {
    Testing::HeadlessApp app;
    Games::GamesService::SetKnownAchievements({"prologue"});
    Games::GamesService::SetFailing(true);
    GooglePlayAchievementManager manager;
    bool called = false;
    manager.Init([&] { called = true; });
    manager.AchievementEarned("prologue");
    // The callback signals success only; a caller learns of a failed sign-in through
    // IsAuthenticated.
    EXPECT_FALSE(called);
    EXPECT_FALSE(manager.IsAuthenticated());
    EXPECT_TRUE(Reports(app).empty());
}

} // namespace
