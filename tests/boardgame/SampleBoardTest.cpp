/*
 * Holds the sample board, its rules and the shipped tuning and price data to what the game needs
 * of them. The files are read from the source tree through the same readers the tests exercise,
 * then checked for structure, played to the end with many seeds, or searched for required ids.
 * Small inline JSON texts cover the refusals. An empty string from a reader, from Validate or in a
 * game's error means success.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "boardgame/BoardGameAssetReader.h"
#include "boardgame/BoardGameSetup.h"
#include "boardgame/BoardGameSimulation.h"

using namespace Talvorin;

namespace {

// A file that cannot be opened gives an empty string, so a wrong path shows up in whatever parses
// the text.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/content/bundles/core/Assets/Content/BoardGame/" +
                     relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads both assets for one test. The checks are EXPECT because a fatal assertion cannot return
// from a constructor; after a failure the test goes on with what was loaded.
struct Sample {
    BoardGameBoardAsset board;
    BoardGameRules rules;
    Sample() {
        EXPECT_EQ(BoardGameAssetReader::ReadBoardText(ReadSource("SampleBoard.json"), board), "");
        EXPECT_EQ(BoardGameAssetReader::ReadRulesText(ReadSource("SampleRules.json"), rules), "");
    }
};

TEST(SampleBoardTest, BoardIsLinkedBothWaysWithItsSpawnsPortalsAndCrossroads) {
    Sample s;
    ASSERT_EQ(s.board.nodes.size(), 24u);
    std::set<BoardGameNodePlace> places;
    int player = 0, npc = 0, portals = 0, crossroads = 0, night = 0;
    for (std::size_t i = 0; i < s.board.nodes.size(); ++i) {
        const auto& n = s.board.nodes[i];
        places.insert(n.nodePlace);
        // Each comparison adds 0 or 1, so the sums count matching nodes.
        player += n.spawnType == BoardGameNode::SpawnType::Player;
        npc += n.spawnType == BoardGameNode::SpawnType::NPC;
        portals += n.nodeType == BoardGameNode::NodeType::SivvelPortal;
        crossroads += n.nodeType == BoardGameNode::NodeType::Crossroad;
        night += n.nightPlace != BoardGameNodePlace::None;
        for (int j : n.neighbours) {
            // Neighbours are indices into nodes: if node 0 lists 5, node 5 must list 0. The index
            // is used unchecked here because the reader refuses links to nodes that do not exist.
            const auto& back = s.board.nodes[static_cast<std::size_t>(j)].neighbours;
            EXPECT_NE(std::find(back.begin(), back.end(), static_cast<int>(i)), back.end()) << i << "->" << j;
        }
    }
    // The set counts a place once however many of the 24 nodes share it.
    EXPECT_GE(places.size(), 12u);
    EXPECT_EQ(player, 1);
    EXPECT_EQ(npc, 4);
    EXPECT_EQ(portals, 2);
    EXPECT_EQ(crossroads, 2);
    EXPECT_GT(night, 0);
    EXPECT_EQ(BoardGameSetup::Validate(s.rules, BoardGameSimulation::DefaultOpponents()), "");
}

TEST(SampleBoardTest, EverySeedPlaysToAnEndAndTheSameSeedTellsTheSameGame) {
    Sample s;
    int won = 0;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        std::string text;
        // The callback gathers the events into one transcript, a line each, so comparing two
        // transcripts checks the order of events as well as their text.
        auto result =
            BoardGameSimulation::Play(s.board, s.rules, seed, [&](const std::string& e) { text += e + "\n"; });
        ASSERT_EQ(result.error, "");
        ASSERT_NE(text.find("Event:Game_Over"), std::string::npos) << seed;
        won += result.won;
        // A second run of the same seed must match to the letter; state carried over between games
        // or a random source outside the seed would show here.
        if (seed < 5) {
            std::string again;
            BoardGameSimulation::Play(s.board, s.rules, seed, [&](const std::string& e) { again += e + "\n"; });
            EXPECT_EQ(text, again);
        }
    }
    // Random answers win sometimes, not always.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, 200);
}

TEST(SampleBoardTest, BrokenAssetsAreRefusedWithTheReason) {
    struct Case {
        const char* board;
        const char* fault;
    };
    for (const Case& c : {Case{"[]", "not a JSON object"}, Case{"{}", "no \"nodes\""},
                          Case{R"({"nodes":[{"neighbours":[3]}]})", "links to no node"},
                          Case{R"({"nodes":[{"nodePlace":99}]})", "not a known value"},
                          Case{R"({"nodes":[{"nodeType":"Portal"}]})", "not a known value"}}) {
        BoardGameBoardAsset board;
        // One node is put in beforehand, so a reader that emptied the board before refusing the
        // text would leave 0 nodes and fail the check.
        board.nodes.resize(1);
        EXPECT_NE(BoardGameAssetReader::ReadBoardText(c.board, board).find(c.fault), std::string::npos) << c.board;
        EXPECT_EQ(board.nodes.size(), 1u) << "a refused board changes nothing";
    }
    BoardGameRules rules;
    EXPECT_NE(BoardGameAssetReader::ReadRulesText(R"({"rounds":8})", rules).find("missing"), std::string::npos);
    // The effect has an amount but no type, so the message must name the field missing inside the
    // nested object.
    EXPECT_NE(BoardGameAssetReader::ReadRulesText(
                  R"({"rounds":8,"winHearts":3,"maxMovePlayer":3,"maxMoveNPC":3,"bumpEffectData":{"amount":1}})", rules)
                  .find("missing \"type\""),
              std::string::npos);
}

} // namespace

#include "boardgame/LootBoxTuning.h"
#include "ui/CoinPurchaseData.h"

namespace {

// Works like ReadSource, but takes paths from the top of the source tree.
std::string ReadRepo(const std::string& relative) {
    std::ifstream in(std::string(MIRELO_TEST_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SampleBoardTest, ShippedTuningOpensABoxForEverySetAndThePricesTheGameReadsExist) {
    const auto titleData = JsonValue::parse(ReadRepo("content/title-data.json"));
    // FromJson takes text, so the tuning section is turned back into a string first.
    auto tuning = LootBoxTuning::FromJson(titleData["qv_lootbox_tuning"].dump());
    ASSERT_TRUE(tuning);
    for (const char* set : {"PostcardSet_1", "PostcardSet_2", "PostcardSet_3"}) {
        const LootBoxItem* box = tuning->GetLootBox(set);
        ASSERT_NE(box, nullptr) << set;
        // A budget equal to the smallest coin reward fails too; it has to be larger.
        EXPECT_GT(box->mBudget, box->mMinCoinReward) << set;
        EXPECT_FALSE(box->mValidRewardTypes.empty()) << set;
    }
    auto prices =
        CoinPurchaseData::FromJson(ReadRepo("content/bundles/core/Assets/appdata/Purchases/CoinPurchaseData.asset"));
    ASSERT_TRUE(prices);
    for (const char* id : {"qvextraplays", "qvselectnpc", "qvextraturn", "movespaces", "movespaces2", "summonnpc",
                           "key", "trinket_purchase"}) {
        const CoinPurchaseItem* item = prices->GetItemByProductID(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_TRUE(item->GetPrice(1)) << id;
    }
    // These three need a price for 5 as well as for 1. The lookup is dereferenced without a null
    // check because the loop above has already asserted that each of them exists.
    for (const char* id : {"movespaces", "movespaces2", "summonnpc"}) {
        EXPECT_TRUE(prices->GetItemByProductID(id)->GetPrice(5)) << id;
    }
}

} // namespace
