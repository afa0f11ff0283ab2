/*
 * Checks what BoardGameSetup::Build makes of a board, a set of rules and a list of opponents. One
 * test feeds it inputs it has to refuse with an error text and no game. The other builds a full
 * game of five and reads back node ids, links, seats and hearts, with the random draws scripted so
 * that the seating is known beforehand.
 */
#include <gtest/gtest.h>

#include "tests/boardgame/BoardGameTestSupport.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

TEST(BoardGameSetupTest, RefusesGamesThatCannotRun) {
    using C = BoardGameCharacter;
    using R = BoardGameRole;
    struct Case {
        const char* name;
        std::vector<C> opponents;
        std::vector<R> order;
        int bumpType;
    };
    const std::vector<R> good = {R::NPC0, R::Player};
    for (const Case& c :
         {Case{"two opponents", {C::Kesh, C::Vilme}, good, 0},
          Case{"the same opponent twice", {C::Kesh, C::Kesh, C::Vilme}, good, 0},
          Case{"the familiar as an opponent", {C::Kesh, C::Sivvel, C::Vilme}, good, 0},
          Case{"no character", {C::Kesh, C::None, C::Vilme}, good, 0},
          Case{"the human last but not only", kOpponents, {R::Player, R::NPC0, R::Player}, 0},
          Case{"the human not last", kOpponents, {R::Player, R::NPC0}, 0}, Case{"no turn order", kOpponents, {}, 0},
          Case{"an effect without a type", kOpponents, good, 7}}) {
        SCOPED_TRACE(c.name);
        // Each case starts again from LineRules and the same board, so a refusal can only come
        // from the field that the case spoils.
        BoardGameRules rules = LineRules();
        rules.turnOrder = c.order;
        // Only the night effect takes the case's type. The day effect keeps its valid type 0, so
        // the last case shows that Build checks the night data as well.
        rules.bumpEffectNightData.type = c.bumpType;
        ScriptedRandom random;
        auto outcome = BoardGameSetup::Build(LineBoard(), rules, c.opponents, random, nullptr);
        EXPECT_EQ(outcome.game, nullptr);
        EXPECT_FALSE(outcome.error.empty());
    }
}

TEST(BoardGameSetupTest, BuildsIdsLinksPlayersAndHeartContainersInTurnOrder) {
    using P = BoardGameNodePlace;
    using S = BoardGameNode::SpawnType;
    BoardGameBoardAsset board;
    board.nodes = {Node(P::TheForest, {1}, S::Player), Node(P::TownSquare, {2}, S::NPC), Node(P::TheCave, {}, S::NPC),
                   Node(P::TheDocks, {}, S::NPC), Node(P::TheFields, {0}, S::NPC)};
    BoardGameRules rules = LineRules();
    rules.turnOrder = {BoardGameRole::Sivvel, BoardGameRole::NPC0, BoardGameRole::NPC1, BoardGameRole::NPC2,
                       BoardGameRole::Player};
    ScriptedRandom random;
    // Each pick leaves the list before the next draw: index 3 is Corvan for node 1, index 0 of the
    // remaining three is Sivvel for node 2, index 1 of [Kesh, Vilme] is Vilme for node 3, and Kesh
    // is left for node 4.
    random.script = {3, 0, 1}; // of [Sivvel, Kesh, Vilme, Corvan]: Corvan, then Sivvel, then Vilme
    auto outcome = BoardGameSetup::Build(board, rules, kOpponents, random, nullptr);
    ASSERT_NE(outcome.game, nullptr) << outcome.error;
    const auto& map = outcome.game->map;
    EXPECT_EQ(map.GetNode(4)->id, "004");
    ASSERT_EQ(map.GetNode(1)->neighbors.size(), 1u);
    EXPECT_EQ(map.GetNode(1)->neighbors[0]->id, "002");
    EXPECT_TRUE(map.GetNode(2)->neighbors.empty()) << "links are one-way as authored";
    // Reads players[0] unchecked, so a node without a player would crash here instead of failing
    // an expectation.
    auto at = [&](int i) { return Runtime::EnumToString(map.GetNode(static_cast<std::size_t>(i))->players[0]->id); };
    EXPECT_EQ((std::vector<std::string>{at(0), at(1), at(2), at(3), at(4)}),
              (std::vector<std::string>{"Player", "Corvan", "Sivvel", "Vilme", "Kesh"}));
    std::vector<BoardGameCharacter> containers;
    // The hearts follow the order of the opponents passed in, not that of the seats, and Sivvel
    // gets no container despite having a turn.
    for (const auto& c : outcome.game->Human()->hearts) {
        containers.push_back(c.character);
    }
    EXPECT_EQ(containers, kOpponents);
    EXPECT_EQ(outcome.game->Human()->ai, nullptr);
    EXPECT_NE(outcome.game->GetPlayer(BoardGameCharacter::Sivvel)->ai, nullptr);
}

} // namespace
