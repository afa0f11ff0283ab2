/*
 * Checks how effect data becomes effects, and what those effects do inside a whole game of a
 * single round. A table is built from a board and rules, the random draws or the human's answers
 * are scripted, and Play runs to the end. The outcome is then read from the event texts, the
 * hearts, the stock and the players' places. Rules, script and hooks must be in place before Play,
 * as nothing can be changed afterwards except through the callbacks.
 */
#include <gtest/gtest.h>

#include "boardgame/BoardGameGiveRandomHeartToPlayerEffect.h"
#include "boardgame/BoardGameGiveWeightedHeartToPlayerEffect.h"
#include "boardgame/BoardGameMoveEffect.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "boardgame/BoardGamePickEffectEffect.h"
#include "boardgame/BoardGameSummonNPCEffect.h"
#include "tests/boardgame/BoardGameTestSupport.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;
using namespace BoardGameTesting;

namespace {

using Strings = std::vector<std::string>;

// Sets the type number and leaves every other field at its default; tests fill in just the fields
// their effect reads.
BoardGameEffectData Data(int type) {
    BoardGameEffectData d;
    d.type = type;
    return d;
}

// Nested effects must come out in the order of the data, as players see them as options in that
// order. The weight of 7 sits on the outer data and must reach the outer effect.
TEST(BoardGameEffectsTest, FactoryBuildsNestedChoicesInDataOrderAndRefusesUntypedData) {
    BoardGameEffectData pick = Data(2);
    pick.effects = {DayBumpFromSource(1), Data(5), Data(4)};
    pick.weight = 7;
    auto effect = BoardGameEffects::Generate(pick);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->weight, 7);
    // Generate returns the base type; the nested choices can be reached only through the concrete
    // class.
    auto* picked = dynamic_cast<BoardGamePickEffectEffect*>(effect.get());
    ASSERT_NE(picked, nullptr);
    ASSERT_EQ(picked->effectChoices.size(), 3u);
    EXPECT_EQ(picked->effectChoices[0]->type, BoardGameEffects::EffectType::GiveHeartToPlayer);
    EXPECT_EQ(picked->effectChoices[1]->type, BoardGameEffects::EffectType::SummonNPC);
    EXPECT_EQ(picked->effectChoices[2]->type, BoardGameEffects::EffectType::GiveMove);

    Testing::LogCapture logs;
    // -1 lies below the valid types and 7 and 42 above them. Each gives null and one log line,
    // hence three in total.
    for (int bad : {-1, 7, 42}) {
        EXPECT_EQ(BoardGameEffects::Generate(Data(bad)), nullptr);
    }
    EXPECT_EQ(logs.Count("Data must have a type!"), 3);
    // The outer type is usable but its only nested entry has the unknown type 9, and that alone
    // makes the whole data not runnable.
    BoardGameEffectData nestedBad = Data(3);
    nestedBad.effects = {Data(9)};
    EXPECT_FALSE(BoardGameEffects::IsRunnable(nestedBad));
}

// A heart bump of the given data on the line board: the human walks onto the opponent.
struct BumpTable : Table {
    // The rules must be complete before the base Table is constructed, so Tweak is static and runs
    // within the base initialiser.
    explicit BumpTable(BoardGameEffectData bump, BoardGameRules r = LineRules()) : Table(LineBoard(), Tweak(r, bump)) {
        human = GoTo({"001"});
    }
    // One round and a goal of 99 hearts mean that the game ends by its rounds and never early by a
    // win, whatever amount the bump gives.
    static BoardGameRules Tweak(BoardGameRules r, const BoardGameEffectData& bump) {
        r.rounds = 1;
        r.winHearts = 99;
        r.bumpEffectData = bump;
        return r;
    }
};

// The random effect has the range 1 to 3 and is drawn at both ends, so both bounds count as
// possible amounts.
TEST(BoardGameEffectsTest, RandomAndWeightedHeartsDrawTheirAmounts) {
    struct Case {
        const char* name;
        BoardGameEffectData data;
        std::deque<int> draws;
        int hearts;
    };
    BoardGameEffectData random = Data(1);
    random.minAmount = 1;
    random.maxAmount = 3;
    BoardGameEffectData weighted = Data(6);
    BoardGameEffectData never = Data(0);
    never.weight = 0;
    never.amount = 5;
    BoardGameEffectData always = Data(0);
    always.weight = 10;
    always.amount = 1;
    // The first choice has weight 0 and would give 5 hearts; the second holds all the weight of 10
    // and gives 1. Draws 0 and 9, the ends of the range, must both land on the second, and a
    // result of 5 would expose the wrong choice.
    weighted.effects = {never, always};
    // Draws after set-up: Kesh's roll and decision, the human's roll; then the effect's own.
    const std::deque<int> before = {0, 0, 0};
    // Puts the effect's own draws behind the three that the turns use up first. If the turns ever
    // draw more or fewer numbers, the effect reads the wrong one, so `before` has to be adjusted.
    auto with = [&](std::initializer_list<int> own) {
        std::deque<int> d = before;
        d.insert(d.end(), own);
        return d;
    };
    for (const Case& c :
         {Case{"random low", random, with({1}), 1}, Case{"random high", random, with({3}), 3},
          Case{"weighted low draw", weighted, with({0}), 1}, Case{"weighted high draw", weighted, with({9}), 1}}) {
        SCOPED_TRACE(c.name);
        BumpTable t(c.data);
        // Set once the table exists, so the draws made during construction do not eat into the
        // script.
        t.random.script = c.draws;
        t.Play();
        EXPECT_EQ(t.game->Human()->GetHearts(BoardGameCharacter::Kesh), c.hearts);
    }
}

// For weights 3, 0, 2 the running sums are 3, 3, 5. Draw 2 is below 3 and gives index 0; draw 3
// exceeds neither of the first two sums and gives index 2, so the zero weight is never taken. With
// a total of 0 no sum can exceed the draw and the answer is index 0.
TEST(BoardGameEffectsTest, WeightedRollTakesTheFirstIndexWhoseRunningSumExceedsTheDraw) {
    struct Case {
        std::vector<std::int32_t> weights;
        int draw;
        int index;
    };
    for (const Case& c : {Case{{3, 0, 2}, 0, 0}, Case{{3, 0, 2}, 2, 0}, Case{{3, 0, 2}, 3, 2}, Case{{3, 0, 2}, 4, 2},
                          Case{{0, 0, 1}, 0, 2}, Case{{0, 0}, 0, 0}}) {
        ScriptedRandom r;
        r.script = {c.draw};
        EXPECT_EQ(r.WeightedRollExt(c.weights), c.index) << "draw " << c.draw;
    }
}

TEST(BoardGameEffectsTest, FamiliarBumpBooksTheChosenCharactersOwnPlace) {
    // Sivvel and Kesh; Sivvel stands on the human's way, Kesh elsewhere.
    using P = BoardGameNodePlace;
    using S = BoardGameNode::SpawnType;
    BoardGameBoardAsset board;
    // Node 0 leads to 1 and back, while the cave has no exits, so Kesh cannot leave it.
    board.nodes = {Node(P::TheForest, {1}, S::Player), Node(P::TownSquare, {0}, S::NPC), Node(P::TheCave, {}, S::NPC)};
    BoardGameRules rules = LineRules();
    rules.rounds = 1;
    rules.winHearts = 99;
    rules.turnOrder = {BoardGameRole::Sivvel, BoardGameRole::NPC0, BoardGameRole::Player};
    BoardGameEffectData gift = Data(1);
    // Equal bounds fix the amount at one heart, leaving the receiving character as the only thing
    // to choose.
    gift.minAmount = 1;
    gift.maxAmount = 1;
    gift.pickRandomCharacter = true;
    rules.bumpEffectSivvelData = gift;
    rules.bumpEffectData = gift;
    Table t(board, rules);
    // Spawns: Sivvel on 001, Kesh on 002. No portal and no way out: both stay.
    t.human = Table::GoTo({"001"});
    t.Play();
    const auto& hearts = t.game->Human()->GetHeartContainer(BoardGameCharacter::Kesh)->heartLocations;
    ASSERT_EQ(hearts.size(), 1u);
    // The human bumps into Sivvel on the town square, but the heart goes to Kesh. It must be
    // booked at the cave, where Kesh stands, and not at the place of the bump.
    EXPECT_EQ(hearts[0].mPlace, P::TheCave);
    EXPECT_NE(std::find(t.events.begin(), t.events.end(), "Tutorial"), t.events.end());
    EXPECT_NE(std::find(t.events.begin(), t.events.end(), "Effect(SIVVEL_BUMP)"), t.events.end());
}

TEST(BoardGameEffectsTest, CancelledPickSendsNothingAfterItsOptions) {
    BoardGameEffectData pick = Data(2);
    pick.effects = {DayBumpFromSource(1), DayBumpFromSource(2), DayBumpFromSource(3)};
    BumpTable t(pick);
    t.human = [](const BoardGameOptionsEvent& e) { return &e.options->back(); };
    // The move's Cancel would only ask again; walk there first, then cancel the pick.
    int moves = 0;
    // The first question is the move and takes the front option. Later ones take the last option,
    // which is Cancel.
    t.human = [&](const BoardGameOptionsEvent& e) -> const BoardGameOptions* {
        return moves++ == 0 ? &e.options->front() : &e.options->back();
    };
    t.Play();
    auto pickOptions =
        std::find(t.events.begin(), t.events.end(), "Options(Player: SelectEffect SelectEffect SelectEffect Cancel)");
    ASSERT_NE(pickOptions, t.events.end());
    // Right after the options come the closing events: a cancelled pick sends neither
    // OptionSelected nor an Effect event, and no heart is given.
    EXPECT_EQ(Strings(pickOptions + 1, t.events.end()), (Strings{"AboutToLose", "GameOver(none)"}));
    EXPECT_EQ(t.game->Human()->GetHearts(BoardGameCharacter::Kesh), 0);
}

// Takes the effect by value and moves it in; the remaining fields keep their defaults.
BoardGamePowerUp PowerUp(BoardGamePowerUpType type, BoardGameEffectData effect) {
    BoardGamePowerUp p;
    p.type = type;
    p.effect = std::move(effect);
    return p;
}

TEST(BoardGameEffectsTest, MovePowerUpLengthensTheRollSpendsOneAndBumps) {
    BoardGameRules rules = LineRules();
    rules.rounds = 1;
    rules.winHearts = 99;
    BoardGameEffectData extra = Data(4);
    extra.amount = 1;
    rules.availablePowerups = {PowerUp(BoardGamePowerUpType::Move1Space, extra)};
    // The human on 000, Kesh walks 002 -> 001; a roll of 1 plus 1 lands the human on 002.
    BoardGameBoardAsset board = LineBoard();
    Table t(board, rules);
    t.stock.counts[BoardGamePowerUpType::Move1Space] = 2;
    int asked = 0;
    bool powerUpFlags = false;
    BoardGameEvents::EventContext powerUpContext = BoardGameEvents::EventContext::MOVE;
    t.human = [&](const BoardGameOptionsEvent& e) -> const BoardGameOptions* {
        // On the first question the human switches to option effect 1, the power-up, and returns
        // null. No decision is set, so the options are asked again, this time with the longer
        // path.
        if (asked++ == 0) {
            e.optionSelect->SetNextOptionEffects(e.optionSelect->GetNthAvailableOptionEffect(1));
            return nullptr;
        }
        powerUpFlags = e.flags;
        powerUpContext = e.eventContext;
        return &e.options->front();
    };
    // Acts only on questions to a player without an AI, and sets a decision only when the human
    // gave one. The null of the first question must not reach SetDecisionOption.
    t.hook = [&](const BoardGameEvents& e, BoardGameManager& engine) {
        if (e.type == BoardGameEvents::EventType::Options && !static_cast<const BoardGameOptionsEvent&>(e).target->ai) {
            const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
            if (const BoardGameOptions* pick = t.human(o)) {
                engine.SetDecisionOption(pick);
            }
        }
    };
    t.Play();
    // The human is asked twice but only one OptionSelected follows the second question, since
    // switching to the power-up is not itself a decision. One of the two in stock is spent.
    EXPECT_EQ(t.events,
              (Strings{"StartGame", "RoundStart(0)", "Options(Kesh: 002>001 002>003 Cancel)", "OptionSelected",
                       "NPCsMoved", "Options(Player: 000>001 Cancel)", "Options(Player: 000>001>002 Cancel)",
                       "OptionSelected", "AboutToLose", "GameOver(none)"}));
    EXPECT_TRUE(powerUpFlags);
    EXPECT_EQ(powerUpContext, BoardGameEvents::EventContext::POWERUP);
    EXPECT_EQ(t.stock.counts[BoardGamePowerUpType::Move1Space], 1);
    EXPECT_EQ(t.game->Human()->location->id, "002");
}

// The human plays the power-up instead of moving, so it is Kesh who travels and the human who
// stays on 000.
TEST(BoardGameEffectsTest, SummonBringsTheChosenCharacterOntoTheHumanAndBumps) {
    BoardGameRules rules = LineRules();
    rules.rounds = 1;
    rules.winHearts = 99;
    rules.availablePowerups = {PowerUp(BoardGamePowerUpType::SummonNPC, Data(5))};
    Table t(LineBoard(), rules);
    t.stock.counts[BoardGamePowerUpType::SummonNPC] = 1;
    int asked = 0;
    t.hook = [&](const BoardGameEvents& e, BoardGameManager& engine) {
        if (e.type != BoardGameEvents::EventType::Options || static_cast<const BoardGameOptionsEvent&>(e).target->ai) {
            return;
        }
        const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
        // The first question turns to the power-up and the second picks a character from the front
        // of the list.
        if (asked++ == 0) {
            engine.SetNextOptionEffects(engine.GetNthAvailableOptionEffect(1));
        } else {
            engine.SetDecisionOption(&o.options->front()); // Kesh
        }
    };
    t.Play();
    // The first five events belong to the start of the game and Kesh's own turn, so the comparison
    // begins at the human's first question. The power-up's Effect must come before the meeting and
    // its bump.
    EXPECT_EQ(Strings(t.events.begin() + 5, t.events.end()),
              (Strings{"Options(Player: 000>001 Cancel)", "Options(Player: Kesh Vilme Corvan Cancel)", "OptionSelected",
                       "Effect(POWERUP)", "NPCsMeet(NPCLandsOnPlayer)", "Effect(DAY_BUMP)", "AboutToLose",
                       "GameOver(none)"}));
    EXPECT_EQ(t.stock.counts[BoardGamePowerUpType::SummonNPC], 0);
    BoardGamePlayer* kesh = t.game->GetPlayer(BoardGameCharacter::Kesh);
    EXPECT_EQ(kesh->location->id, "000");
    // Kesh had already walked to 001 on its own turn, so the summon starts there and not at its
    // spawn on 002.
    EXPECT_EQ(PathText(kesh->lastPath), "001>000");
}

} // namespace
