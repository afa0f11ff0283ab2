/*
 * Runs the board game's rules without any screen. LineBoard and LineRules give the smallest
 * convenient setup, and Table builds a game from them through BoardGameSetup, then hands the
 * manager a handler that writes each event down as text and answers for the human. The same
 * ScriptedRandom serves both the setup and the game. Scripts, choosers and hooks are put on the
 * Table after it is built and before Play.
 */
#pragma once
// Small boards, scripted draws and a recording handler for the rules engine's tests.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boardgame/BoardGameEffectEvent.h"
#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGameEvents.h"
#include "boardgame/BoardGameGameOverEvent.h"
#include "boardgame/BoardGameManager.h"
#include "boardgame/BoardGameNPCsMeetEvent.h"
#include "boardgame/BoardGameNightStartEvent.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameRoundStartEvent.h"
#include "boardgame/BoardGameSetup.h"
#include "boardgame/IBoardGamePowerUpStock.h"

namespace BoardGameTesting {

using namespace Talvorin;

// Scripted draws first, then every draw its lower bound.
class ScriptedRandom : public BoardGameRandom {
public:
    std::deque<int> script;
    int draws = 0;
    // Scripted values are clamped into the asked range: a scripted 9 for Range(0, 3) gives 2. An
    // empty range returns min and leaves the script untouched, but still counts as a draw.
    int Range(int min, int maxExclusive) override {
        ++draws;
        if (script.empty() || maxExclusive <= min) {
            return min;
        }
        int v = script.front();
        script.pop_front();
        return v < min ? min : (v >= maxExclusive ? maxExclusive - 1 : v);
    }
};

class MemoryStock : public IBoardGamePowerUpStock {
public:
    std::map<BoardGamePowerUpType, int> counts;
    std::vector<std::pair<BoardGamePowerUpType, int>> changes;
    std::int32_t GetPowerUp(BoardGamePowerUpType type) const override {
        // Uses find so that asking for an unknown type gives 0 without adding an entry to counts.
        auto it = counts.find(type);
        return it == counts.end() ? 0 : it->second;
    }
    void AddPowerUp(BoardGamePowerUpType type, std::int32_t amount) override {
        // A type not seen before starts from 0. Nothing stops a count from going negative, so a
        // test can see an overspend, and changes keeps every call in order.
        counts[type] += amount;
        changes.emplace_back(type, amount);
    }
};

inline BoardGameEffectData DayBumpFromSource(int amount = 1) {
    BoardGameEffectData d;
    // Type 0 is one that Build accepts, while the setup test shows it refusing a 7.
    d.type = 0;
    d.amount = amount;
    return d;
}

inline BoardGameBoardAsset::Node Node(BoardGameNodePlace place, std::vector<int> links,
                                      BoardGameNode::SpawnType spawn = BoardGameNode::SpawnType::None,
                                      BoardGameNode::NodeType type = BoardGameNode::NodeType::Normal) {
    // Links are indices into the board's node list and run one way, so a two-way connection has to
    // be listed on both nodes. Build turns the index into a three-digit id, for example 4 into
    // "004".
    BoardGameBoardAsset::Node n;
    n.nodeType = type;
    n.nodePlace = place;
    n.spawnType = spawn;
    n.neighbours = std::move(links);
    return n;
}

// 000 - 001 - 002 - 003 - 004, both ways; the human on 000, the one opponent on 002.
inline BoardGameBoardAsset LineBoard() {
    using P = BoardGameNodePlace;
    using S = BoardGameNode::SpawnType;
    BoardGameBoardAsset b;
    b.nodes = {Node(P::TheForest, {1}, S::Player), Node(P::TownSquare, {0, 2}), Node(P::TheFields, {1, 3}, S::NPC),
               Node(P::TheCave, {2, 4}), Node(P::TheDocks, {3})};
    return b;
}

inline BoardGameRules LineRules() {
    // One opponent and the human, one step a move, two rounds. The human stands last in the turn
    // order and all the bump effects have a type, since Build refuses rules that break either.
    // Tests that want a night set nightStartRound themselves.
    BoardGameRules r;
    r.rounds = 2;
    r.winHearts = 2;
    r.maxMovePlayer = 1;
    r.maxMoveNPC = 1;
    r.nightStartRound = -1;
    r.maxSquarePopulationNPC = -1;
    r.turnOrder = {BoardGameRole::NPC0, BoardGameRole::Player};
    r.bumpEffectData = DayBumpFromSource();
    r.bumpEffectNightData = DayBumpFromSource();
    r.bumpEffectSivvelData = DayBumpFromSource();
    return r;
}

// Three different characters, none of them Sivvel: Build refuses a shorter list, a repeated
// character or the familiar.
inline const std::vector<BoardGameCharacter> kOpponents = {BoardGameCharacter::Kesh, BoardGameCharacter::Vilme,
                                                           BoardGameCharacter::Corvan};

inline std::string PathText(const BoardGamePath& path) {
    std::string t;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Joins ids with ">" between them, so 001 followed by 002 reads "001>002" and an empty
        // path gives an empty text.
        t += (i ? ">" : "") + path[i]->id;
    }
    return t;
}

inline std::string Describe(const BoardGameEvents& e) {
    using T = BoardGameEvents::EventType;
    // Tests compare these texts literally, so a change of wording breaks them. The casts are
    // unchecked and rely on the type tag matching the event's class. A human's move over 001 to
    // 002 reads "Options(Player: 001>002)".
    switch (e.type) {
    case T::RoundStart:
        return "RoundStart(" + std::to_string(static_cast<const BoardGameRoundStartEvent&>(e).round) + ")";
    case T::NightStart:
        return "NightStart(" + std::to_string(static_cast<const BoardGameNightStartEvent&>(e).round) + ")";
    case T::Options: {
        const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
        std::string t = "Options(" + Runtime::EnumToString(o.target->id) + ":";
        for (const auto& option : *o.options) {
            t += " " + (option.optionType == BoardGameOptions::OptionType::Move
                            ? PathText(option.path)
                            : (option.optionType == BoardGameOptions::OptionType::SelectCharacter
                                   ? Runtime::EnumToString(option.character)
                                   : Runtime::EnumToString(option.optionType)));
        }
        return t + ")";
    }
    case T::NPCsMeet:
        return "NPCsMeet(" + Runtime::EnumToString(static_cast<const BoardGameNPCsMeetEvent&>(e).meetType) + ")";
    case T::Effect: return "Effect(" + Runtime::EnumToString(static_cast<const BoardGameEffectEvent&>(e).context) + ")";
    case T::GameOver: {
        // A game can end without a winning player, in which case the pointer is null and the text
        // says "none".
        const auto* p = static_cast<const BoardGameGameOverEvent&>(e).player;
        return "GameOver(" + (p ? Runtime::EnumToString(p->id) : std::string("none")) + ")";
    }
    default: return Runtime::EnumToString(e.type);
    }
}

// Plays a built game inline: records every event, answers the human by a chooser (by default
// the first option), and lets a test hook any event.
struct Table {
    // The handler keeps this Table's address and the game is given pointers to random and stock,
    // so a Table must not be copied or moved once built. The game is declared after both and is
    // therefore destroyed before them.
    ScriptedRandom random;
    MemoryStock stock;
    BoardGameRules rules;
    BoardGameBoardAsset board;
    std::unique_ptr<BoardGameInstance> game;
    std::vector<std::string> events;
    std::function<const BoardGameOptions*(const BoardGameOptionsEvent&)> human;
    std::function<void(const BoardGameEvents&, BoardGameManager&)> hook;

    Table(BoardGameBoardAsset b, BoardGameRules r, std::vector<BoardGameCharacter> opponents = kOpponents)
        : rules(std::move(r)), board(std::move(b)) {
        // Reads the members because the parameters have been moved from. The script is still empty
        // here, so seating draws take their lower bounds, and draws already counts them when a
        // test begins.
        auto outcome = BoardGameSetup::Build(board, rules, opponents, random, &stock);
        game = std::move(outcome.game);
        // A refused setup leaves game null. The constructor goes on quietly, and Play is where the
        // failure shows.
        if (game) {
            game->manager.Setup([this](const BoardGameEvents& e) { Handle(e); }, &random);
        }
    }
    BoardGameManager& Engine() { return game->manager; }
    BoardGameNode* At(const char* id) const { return game->map.GetNodeWithID(id); }
    // The human takes the move ending on the next id, else the first option (a human who kept
    // cancelling the turn's move would be asked for ever).
    static std::function<const BoardGameOptions*(const BoardGameOptionsEvent&)> GoTo(std::vector<std::string> ids) {
        // Shared, so that copies of the returned function continue the same walk instead of each
        // starting over.
        auto queue = std::make_shared<std::deque<std::string>>(ids.begin(), ids.end());
        return [queue](const BoardGameOptionsEvent& e) -> const BoardGameOptions* {
            std::string want = queue->empty() ? "" : queue->front();
            // Each request uses up one id, even when no option ends there. GoTo({"001", "002"})
            // aims for 001 at the first request and 002 at the second, whatever came of the first.
            if (!queue->empty()) {
                queue->pop_front();
            }
            for (const auto& o : *e.options) {
                if (!o.path.empty() && o.path.back()->id == want) {
                    // Points into the event's own list, so the result is good only while that
                    // event is being handled.
                    return &o;
                }
            }
            return &e.options->front();
        };
    }
    void Handle(const BoardGameEvents& e) {
        // Recorded before the hook runs, so events that the hook sets off inline are listed after
        // the one that caused them.
        events.push_back(Describe(e));
        if (hook) {
            hook(e, game->manager);
        }
        if (e.type == BoardGameEvents::EventType::Options) {
            const auto& o = static_cast<const BoardGameOptionsEvent&>(e);
            // A target without an ai is the human. The hook may already have chosen or put the
            // manager into waiting, and then a second answer must not be given.
            if (!o.target->ai && !game->manager.WaitingForInput() && !game->manager.GetDecisionOption()) {
                o.Select(human ? human(o) : &o.options->front());
            }
        }
    }
    void Play() {
        // The assertion leaves only Play on failure; the calling test carries on after it.
        ASSERT_TRUE(game);
        game->manager.Start();
    }
};

} // namespace BoardGameTesting
