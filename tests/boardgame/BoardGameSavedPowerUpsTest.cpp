/*
 * Plays power-up changes through a game built on a saved stock and checks that they reach the
 * save, the session counters and the upload requests. The stock object links the three: the game
 * gets a pointer to it and reports changes made on the player's power-up.
 */
#include <gtest/gtest.h>

#include "boardgame/BoardGameSavedPowerUps.h"
#include "boardgame/QVSessionData.h"
#include "save/AppSaveFileManager.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/save/SaveTestSupport.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

class BoardGameSavedPowerUpsTest : public SaveTesting::SaveTest {};

TEST_F(BoardGameSavedPowerUpsTest, APowerUpSpentInPlayIsSavedCountedAndUploaded) {
    AppTuningData tuning;
    AppSaveFileManager manager(tuning);
    manager.GetBoardGameSaveData().AddPowerUp(BoardGamePowerUpType::Move1Space, 2);
    QVSessionData session;
    // Declared before the built game, which holds a pointer to it, so that it is destroyed after
    // the game.
    BoardGameSavedPowerUps stock(manager, session);

    BoardGameRules rules = LineRules();
    rules.rounds = 1;
    BoardGameEffectData extra;
    extra.type = 4;
    extra.amount = 1;
    BoardGamePowerUp move1;
    move1.type = BoardGamePowerUpType::Move1Space;
    move1.effect = extra;
    rules.availablePowerups = {move1};
    ScriptedRandom random;
    auto built = BoardGameSetup::Build(LineBoard(), rules, kOpponents, random, &stock);
    ASSERT_TRUE(built.game);
    BoardGamePlayer::PowerUp& powerUp = *built.game->Human()->powerups[0];
    EXPECT_EQ(powerUp.Count(), 2);
    powerUp.Add(-1);
    powerUp.Add(3);
    // The saved count follows both changes: 2 - 1 + 3 = 4.
    EXPECT_EQ(manager.GetBoardGameSaveData().GetPowerUp(BoardGamePowerUpType::Move1Space), 4);
    EXPECT_EQ(session.GetValue("move1count"), 1) << "only spending counts";
    // Two entries in total, matching the two Add calls; putting the initial 2 into the save
    // directly leaves none.
    EXPECT_EQ(saveData.appRequests, (std::vector<bool>{false, false}));
}

} // namespace
