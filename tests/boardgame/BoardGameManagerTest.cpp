/*
 * Plays whole board games without a screen and compares the engine's event texts, in order, with
 * what the rules should produce. A Table or a direct Setup feeds each event to a callback, and the
 * human's choices are made from inside it, so one Play or Start call can run to the end of the
 * game. Smaller tests call the path search directly or hold the engine with wait flags and advance
 * it with Step. The boards are tiny, so the expected event lists can be followed by hand, and the
 * seeded games draw from one random stream so that they can be repeated.
 */
#include <gtest/gtest.h>

#include "boardgame/BoardGameDecisionMaker.h"
#include "boardgame/BoardGameEffectEvent.h"
#include "boardgame/BoardGameMoveEffect.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

using Strings = std::vector<std::string>;

// Each round runs the opponent's choice, then its move, then the human's choice. Kesh steps from
// 002 to 001 and the human follows from 000 to 001, which is the first bump. Kesh then goes on to
// 000, the human follows again, and the second bump ends the game before another round starts.
const Strings kWinningGame = {
    "StartGame",
    "RoundStart(0)",
    "Options(Kesh: 002>001 002>003 Cancel)",
    "OptionSelected",
    "NPCsMoved",
    "Options(Player: 000>001 Cancel)",
    "OptionSelected",
    "NPCsMeet(PlayerLandsOnNPCs)",
    "Effect(DAY_BUMP)",
    "RoundStart(1)",
    "Options(Kesh: 001>000 001>002 Cancel)",
    "OptionSelected",
    "NPCsMoved",
    "Options(Player: 001>000 001>002 Cancel)",
    "OptionSelected",
    "NPCsMeet(PlayerLandsOnNPCs)",
    "Effect(DAY_BUMP)",
    "GameOver(Player)",
};

TEST(BoardGameManagerTest, LineFixtureIsWonWithTwoBumpsAtTheirPlaces) {
    Table t(LineBoard(), LineRules());
    // GoTo takes one destination per human turn, here 001 in round 0 and 000 in round 1.
    t.human = Table::GoTo({"001", "000"});
    t.Play();
    EXPECT_EQ(t.events, kWinningGame);
    EXPECT_TRUE(t.Engine().GameOver());
    EXPECT_FALSE(t.Engine().IsRunning());
    const auto* kesh = t.game->Human()->GetHeartContainer(BoardGameCharacter::Kesh);
    ASSERT_NE(kesh, nullptr);
    EXPECT_EQ(kesh->amount, 2);
    using L = BoardGamePlayer::HeartLocation;
    // Hearts are kept in the order they were won: 001 is TownSquare and 000 is TheForest, both by
    // day.
    EXPECT_EQ(kesh->heartLocations,
              (std::vector<L>{{BoardGameNodePlace::TownSquare, true}, {BoardGameNodePlace::TheForest, true}}));
    ASSERT_NE(t.Engine().GetWinningDate(), nullptr);
    EXPECT_EQ(t.Engine().GetWinningDate()->character, BoardGameCharacter::Kesh);
}

TEST(BoardGameManagerTest, LastRoundWithoutWinnerWarnsThenLosesUnlessRoundsAreAdded) {
    // With 0 added, the two rounds end in one warning and a loss. With 1 added, the total becomes
    // 3, RoundStart(2) appears, and a second warning comes before the loss.
    for (int extra : {0, 1}) {
        SCOPED_TRACE(extra);
        Table t(LineBoard(), LineRules());
        t.human = Table::GoTo({"001", "002", "003"});
        int warnings = 0;
        t.hook = [&](const BoardGameEvents& e, BoardGameManager& engine) {
            // AddRounds is called while the warning is being delivered, so the engine has to look
            // at the round total again after the callback returns. Only the first warning adds
            // rounds, otherwise the game would keep being extended.
            if (e.type == BoardGameEvents::EventType::AboutToLose && warnings++ == 0) {
                engine.AddRounds(extra);
            }
        };
        t.Play();
        const Strings lossTail = {"AboutToLose", "GameOver(none)"};
        // Guards the end() - 2 below, which would be out of bounds on a shorter list.
        ASSERT_GE(t.events.size(), 2u);
        EXPECT_EQ(Strings(t.events.end() - 2, t.events.end()), lossTail);
        EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "RoundStart(2)"), extra);
        EXPECT_EQ(warnings, 1 + extra);
        EXPECT_EQ(t.Engine().GetTotalRounds(), 2 + extra);
    }
}

TEST(BoardGameManagerTest, PathSearchListsSimplePathsDepthFirstAndTheFamiliarJumpsToPortalsThenCrossroads) {
    using P = BoardGameNodePlace;
    using N = BoardGameNode::NodeType;
    BoardGameBoardAsset tree;
    // N:[X,Y], X:[N,Z], Y:[N], Z:[X]
    tree.nodes = {Node(P::TheForest, {1, 2}), Node(P::TownSquare, {0, 3}), Node(P::TheCave, {0}),
                  Node(P::TheDocks, {1})};
    BoardGameMap map;
    BoardGameSetup::BuildMap(tree, map);
    BoardGameManager engine;
    Strings paths;
    // The 2 is an upper limit, so one-step paths are listed as well. Going back, as in
    // 000>001>000, is left out because a path may not visit a node twice.
    for (const auto& o : engine.GetAllMoveOptions(map.GetNode(0), 2)) {
        paths.push_back(PathText(o.path));
    }
    EXPECT_EQ(paths, (Strings{"000>001", "000>001>003", "000>002"}));

    BoardGameBoardAsset portals;
    // None of these nodes has neighbours, so any move found comes from the node types alone.
    portals.nodes = {Node(P::TheForest, {}, {}, N::SivvelPortal), Node(P::TheCave, {}, {}, N::Crossroad),
                     Node(P::TheDocks, {}, {}, N::SivvelPortal)};
    BoardGameMap portalMap;
    BoardGameSetup::BuildMap(portals, portalMap);
    BoardGameRules rules = LineRules();
    // The map and rules are passed by address, so both are kept as locals that last through the
    // search.
    engine.DataFromEditor(&portalMap, &rules, {}, {});
    paths.clear();
    for (const auto& o : engine.GetAllSivvelMoveOptions(portalMap.GetNode(0))) {
        paths.push_back(PathText(o.path));
    }
    // The order is the start itself, then the other portal 002, then the crossroad 001, even
    // though 001 has the lower index.
    EXPECT_EQ(paths, (Strings{"000>000", "000>002", "000>001"}));
}

TEST(BoardGameManagerTest, BoxedInOpponentStaysWithoutOptionsOrMoveRecord) {
    // The opponent's only neighbour is the human's node, which it may not end on in round 0.
    using P = BoardGameNodePlace;
    using S = BoardGameNode::SpawnType;
    BoardGameBoardAsset board;
    board.nodes = {Node(P::TheForest, {1, 2}, S::Player), Node(P::TownSquare, {0}, S::NPC), Node(P::TheCave, {0})};
    BoardGameRules rules = LineRules();
    rules.rounds = 1;
    Testing::LogCapture logs;
    Table t(board, rules);
    t.human = Table::GoTo({"002"});
    t.Play();
    // Kesh gets no Options or OptionSelected entry, yet NPCsMoved still fires, so the round goes
    // on to the human.
    EXPECT_EQ(t.events, (Strings{"StartGame", "RoundStart(0)", "NPCsMoved", "Options(Player: 000>001 000>002 Cancel)",
                                 "OptionSelected", "AboutToLose", "GameOver(none)"}));
    EXPECT_EQ(t.At("001")->NumPlayers(), 1);
    EXPECT_TRUE(t.game->GetPlayer(BoardGameCharacter::Kesh)->lastPath.empty());
    EXPECT_TRUE(logs.Contains("No valid roll values found for distance: 1"));
}

TEST(BoardGameManagerTest, OnlyTheOfferedOptionItselfAnswersADecision) {
    Table t(LineBoard(), LineRules());
    Testing::LogCapture logs;
    std::vector<bool> answers;
    t.hook = [&](const BoardGameEvents& e, BoardGameManager& engine) {
        if (e.type != BoardGameEvents::EventType::Options) {
            return;
        }
        const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
        if (o.target->ai) {
            return;
        }
        // The copy has the same contents at another address and must be refused: an answer is
        // matched by identity, not by value.
        BoardGameOptions copy = o.options->front();
        answers.push_back(engine.SetDecisionOption(&copy));
        answers.push_back(engine.SetDecisionOption(&o.options->front()));
        answers.push_back(engine.SetDecisionOption(&o.options->front())); // stale once taken
    };
    t.Play();
    ASSERT_GE(answers.size(), 3u);
    // The hook adds three answers on each human turn, and the first turn is enough to show the
    // pattern.
    EXPECT_EQ((std::vector<bool>(answers.begin(), answers.begin() + 3)), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(logs.Contains("not one of the pending decision's options"));
}

TEST(BoardGameManagerTest, WaitsWhileTheScreenHoldsAFlagAndResumesOnStep) {
    Table t(LineBoard(), LineRules());
    t.hook = [](const BoardGameEvents& e, BoardGameManager& engine) {
        if (e.type == BoardGameEvents::EventType::StartGame) {
            // The flag is raised during the very first event, so Play returns with the game still
            // standing there.
            engine.StartAnimationWait();
        }
        if (e.type == BoardGameEvents::EventType::Options && !static_cast<const BoardGameOptionsEvent&>(e).target->ai) {
            engine.StartInputWait();
        }
    };
    t.Play();
    EXPECT_EQ(t.events, Strings{"StartGame"});
    // A Step while the flag is held must add no event.
    t.Engine().Step();
    EXPECT_EQ(t.events.size(), 1u);
    t.Engine().EndAnimationWait();
    t.Engine().Step();
    ASSERT_EQ(t.events.back(), "Options(Player: 000>001 Cancel)");
    // The hook raised the input flag when these options were sent, so this Step must not move past
    // them either.
    t.Engine().Step();
    EXPECT_EQ(t.events.back(), "Options(Player: 000>001 Cancel)");
    // The answer comes between frames, from the screen.
    BoardGameMoveEffect* move = nullptr;
    for (int i = 0; i < t.Engine().GetNumAvailableOptionEffects(); ++i) {
        move = dynamic_cast<BoardGameMoveEffect*>(t.Engine().GetNthAvailableOptionEffect(i)->GetEffect());
    }
    ASSERT_NE(move, nullptr);
    // No EndInputWait follows: an accepted answer is enough for the next Step to carry on, up to
    // the human's options in the next round.
    EXPECT_TRUE(t.Engine().SetDecisionOption(&move->GetOptions()->front()));
    t.Engine().Step();
    EXPECT_EQ(t.events.back(), "Options(Player: 001>000 001>002 Cancel)");
    t.Engine().Stop();
    EXPECT_FALSE(t.Engine().IsRunning());
}

TEST(BoardGameManagerTest, NightFromItsRoundSwitchesPlacesAndBumpContext) {
    BoardGameBoardAsset board = LineBoard();
    board.nodes[0].nightPlace = BoardGameNodePlace::TheRedMarket;
    BoardGameRules rules = LineRules();
    // Round 0 is played by day and round 1 by night, so the two bumps split into one of each kind.
    rules.nightStartRound = 1;
    Table t(board, rules);
    t.human = Table::GoTo({"001", "000"});
    t.Play();
    auto night = std::find(t.events.begin(), t.events.end(), "NightStart(1)");
    // Must be an ASSERT, because night is dereferenced and stepped back from below.
    ASSERT_NE(night, t.events.end());
    EXPECT_EQ(*(night - 1), "RoundStart(1)");
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "Effect(DAY_BUMP)"), 1);
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "Effect(NIGHT_BUMP)"), 1);
    EXPECT_EQ(t.At("000")->place, BoardGameNodePlace::TheRedMarket);
    // This node was given no night place, so it keeps its day one after the switch.
    EXPECT_EQ(t.At("001")->place, BoardGameNodePlace::TownSquare);
    const auto& hearts = t.game->Human()->GetHeartContainer(BoardGameCharacter::Kesh)->heartLocations;
    ASSERT_EQ(hearts.size(), 2u);
    EXPECT_EQ(hearts[1].mPlace, BoardGameNodePlace::TheRedMarket);
    EXPECT_FALSE(hearts[1].mbIsDay);
}

// Three opponents and the familiar on one small board, every answer drawn.
struct Crowd {
    static BoardGameBoardAsset Board() {
        using P = BoardGameNodePlace;
        using S = BoardGameNode::SpawnType;
        BoardGameBoardAsset b;
        b.nodes = {Node(P::TheForest, {1, 2}, S::Player), Node(P::TownSquare, {0, 2, 3}, S::NPC),
                   Node(P::TheCave, {0, 1, 3}, S::NPC), Node(P::TheDocks, {1, 2}, S::NPC),
                   Node(P::TheFields, {3}, S::NPC, BoardGameNode::NodeType::SivvelPortal)};
        // Node 4 already leads to 3; this adds the way back, so the portal can be reached on foot.
        b.nodes[3].neighbours.push_back(4);
        return b;
    }
    static BoardGameRules Rules() {
        BoardGameRules r = LineRules();
        r.rounds = 6;
        r.winHearts = 3;
        r.maxMovePlayer = 2;
        r.maxMoveNPC = 2;
        r.nightStartRound = 3;
        r.maxSquarePopulationNPC = 2;
        r.turnOrder = {BoardGameRole::Sivvel, BoardGameRole::NPC0, BoardGameRole::NPC1, BoardGameRole::NPC2,
                       BoardGameRole::Player};
        return r;
    }
};

Strings PlaySeeded(std::uint32_t gameSeed) {
    // Setup, engine and the human's answers all draw from this one stream, so an extra draw
    // anywhere shifts the ones after it and changes the game.
    BoardGameRandom stream(gameSeed);
    static const BoardGameRules rules = Crowd::Rules();
    auto built = BoardGameSetup::Build(Crowd::Board(), rules, kOpponents, stream, nullptr);
    Strings events;
    BoardGameManager& engine = built.game->manager;
    engine.Setup(
        [&](const BoardGameEvents& e) {
            events.push_back(e.ToString());
            if (e.type == BoardGameEvents::EventType::Options) {
                const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
                if (!o.target->ai) {
                    // Answering inside the callback keeps the engine from having to wait, which
                    // lets Start run the whole game before it returns.
                    o.Select(BoardGameDecisionMaker().MakeDecision(*o.options, o.target, stream));
                }
            }
        },
        &stream);
    engine.Start();
    EXPECT_TRUE(engine.GameOver());
    return events;
}

TEST(BoardGameManagerTest, ASeedReplaysTheSameGame) {
    for (std::uint32_t seed : {1u, 7u, 12345u}) {
        Strings first = PlaySeeded(seed);
        EXPECT_EQ(first, PlaySeeded(seed));
        // Two very short games could match by chance, so a minimum length is required. The check
        // after the loop shows that the seed really changes the outcome.
        EXPECT_GT(first.size(), 10u);
    }
    EXPECT_NE(PlaySeeded(1), PlaySeeded(2));
}

TEST(BoardGameManagerTest, OpponentsRespectThePopulationLimitAndAvoidTheHumanInRoundZero) {
    // A single seed may never crowd a node, so many games are played to give the limit a chance to
    // matter.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        BoardGameRandom stream(seed);
        const BoardGameRules rules = Crowd::Rules();
        auto built = BoardGameSetup::Build(Crowd::Board(), rules, kOpponents, stream, nullptr);
        BoardGameManager& engine = built.game->manager;
        engine.Setup(
            [&](const BoardGameEvents& e) {
                if (e.type != BoardGameEvents::EventType::Options) {
                    return;
                }
                const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
                for (const auto& option : *o.options) {
                    // Options with an empty path have no end node to check, and neither the human
                    // nor the familiar is held to these limits here.
                    if (option.path.empty() || !o.target->ai || o.target->id == BoardGameCharacter::Sivvel) {
                        continue;
                    }
                    // This is checked while the option is offered, before the move. One occupant
                    // plus the mover makes the allowed two, so a node that already holds two must
                    // not be offered.
                    EXPECT_LT(option.path.back()->NumPlayers(), 2) << "seed " << seed;
                    if (engine.GetRound() == 0) {
                        EXPECT_FALSE(option.path.back()->IsPlayerHere(engine.GetHuman())) << "seed " << seed;
                    }
                }
                if (!o.target->ai) {
                    o.Select(&o.options->front());
                }
            },
            &stream);
        engine.Start();
    }
}

} // namespace

namespace {

// The human on 000 and two opponents on 002 and 003, every node leading only to 001.
struct TwoOpponents {
    static BoardGameBoardAsset Board() {
        using P = BoardGameNodePlace;
        using S = BoardGameNode::SpawnType;
        BoardGameBoardAsset b;
        b.nodes = {Node(P::TheForest, {1}, S::Player), Node(P::TownSquare, {0, 2, 3}), Node(P::TheCave, {1}, S::NPC),
                   Node(P::TheDocks, {1}, S::NPC)};
        return b;
    }
    static BoardGameRules Rules(int winHearts) {
        BoardGameRules r = LineRules();
        r.rounds = 1;
        r.winHearts = winHearts;
        r.turnOrder = {BoardGameRole::NPC0, BoardGameRole::NPC1, BoardGameRole::Player};
        return r;
    }
};

TEST(BoardGameManagerTest, OpponentsMeetingAloneMeetOnceAndTheHumanBumpsEachInArrivalOrder) {
    struct Case {
        int winHearts;
        Strings tail;
    };
    // Both opponents can go nowhere but 001, so the second arrival makes their one meeting, and
    // the human then lands on both. With 3 hearts needed, both are bumped and the game is lost;
    // with 1, the first bump wins and the second never happens.
    for (const Case& c : {Case{3,
                               {"NPCsMeet(PlayerLandsOnNPCs)", "Effect(DAY_BUMP)", "Effect(DAY_BUMP)", "AboutToLose",
                                "GameOver(none)"}},
                          Case{1, {"NPCsMeet(PlayerLandsOnNPCs)", "Effect(DAY_BUMP)", "GameOver(Player)"}}}) {
        SCOPED_TRACE(c.winHearts);
        Table t(TwoOpponents::Board(), TwoOpponents::Rules(c.winHearts));
        std::vector<std::string> bumped;
        t.hook = [&](const BoardGameEvents& e, BoardGameManager&) {
            if (e.type == BoardGameEvents::EventType::Effect) {
                bumped.push_back(Runtime::EnumToString(static_cast<const BoardGameEffectEvent&>(e).source->id));
            }
        };
        t.Play();
        EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "NPCsMeet(NPCLandsOnNPC)"), 1);
        ASSERT_GE(t.events.size(), c.tail.size());
        EXPECT_EQ(Strings(t.events.end() - static_cast<std::ptrdiff_t>(c.tail.size()), t.events.end()), c.tail);
        // Kesh moves first in the turn order and so is the first to be bumped.
        EXPECT_EQ(bumped.front(), "Kesh");
    }
}

TEST(BoardGameManagerTest, AMovePowerUpWithoutALegalPathFallsBackToTheMoveUnspent) {
    BoardGameRules rules = LineRules();
    rules.rounds = 1;
    // Set out of reach so that a bump cannot end the game before the fallback has been seen.
    rules.winHearts = 99;
    BoardGameEffectData far;
    far.type = 4;
    far.amount = 9; // nine beyond the roll: no such path on five nodes
    BoardGamePowerUp jump;
    jump.type = BoardGamePowerUpType::Move2Space;
    jump.effect = far;
    rules.availablePowerups = {jump};
    Table t(LineBoard(), rules);
    // One is in stock so that the final check can tell a kept power-up from a spent one.
    t.stock.counts[BoardGamePowerUpType::Move2Space] = 1;
    int asked = 0;
    t.hook = [&](const BoardGameEvents& e, BoardGameManager& engine) {
        if (e.type == BoardGameEvents::EventType::Options && !static_cast<const BoardGameOptionsEvent&>(e).target->ai &&
            asked++ == 0) {
            engine.SetNextOptionEffects(engine.GetNthAvailableOptionEffect(1));
        }
    };
    t.Play();
    // The same move options appear twice: once before the power-up is tried, and again after it
    // finds no path.
    EXPECT_EQ(std::count(t.events.begin(), t.events.end(), "Options(Player: 000>001 Cancel)"), 2);
    EXPECT_EQ(t.stock.counts[BoardGamePowerUpType::Move2Space], 1);
    EXPECT_EQ(t.game->Human()->location->id, "001");
}

} // namespace
