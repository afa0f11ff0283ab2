/*
 * Turns an authored board and rules into a game ready to start, or into an error text. Build
 * validates first and relies on it afterwards: it indexes the three opponents directly and takes
 * the last player in the order as the human. It then makes the nodes, the players, their spawn
 * places, the effects and the power-ups, and hands the engine pointers to them last. The game's
 * stream is drawn on only for the NPC spawns, in node order.
 */
#include "boardgame/BoardGameSetup.h"

#include <algorithm>

#include "boardgame/BoardGameDecisionMaker.h"
#include "boardgame/BoardGameEffects.h"
#include "boardgame/BoardGameRandom.h"

namespace Talvorin {

// Null when nobody in this game plays that character. The player stays owned by the instance.
BoardGamePlayer* BoardGameInstance::GetPlayer(BoardGameCharacter character) const {
    for (const auto& p : players) {
        if (p->id == character) {
            return p.get();
        }
    }
    return nullptr;
}

namespace {
char Digit(std::size_t v) { return static_cast<char>('0' + v % 10); }
// Three decimal digits, zero-padded: index 7 gives "007" and 123 gives "123". Digit keeps only the
// last digit, so ids are unique for the first 1000 nodes.
std::string NodeId(std::size_t i) { return {Digit(i / 100), Digit(i / 10), Digit(i)}; }

// The number must also lie in 1 to 7, so a value cast from an out-of-range number is refused.
bool IsOpponent(BoardGameCharacter c) {
    return c != BoardGameCharacter::None && c != BoardGameCharacter::Player && c != BoardGameCharacter::Sivvel &&
           static_cast<int>(c) >= 1 && static_cast<int>(c) <= 7;
}
} // namespace

void BoardGameSetup::BuildMap(const BoardGameBoardAsset& board, BoardGameMap& map) {
    for (std::size_t i = 0; i < board.nodes.size(); ++i) {
        const auto& authored = board.nodes[i];
        BoardGameNode& node = map.AddNode(NodeId(i), authored.nodeType, authored.nodePlace);
        node.nightPlace = authored.nightPlace;
    }
    // Links need a second pass, since a node may name a neighbour with a higher index. The sign is
    // tested before the cast, which would turn -1 into a huge index. A link is stored only on the
    // node that lists it, so a two-way link has to be authored on both nodes.
    for (std::size_t i = 0; i < board.nodes.size(); ++i) {
        for (std::int32_t j : board.nodes[i].neighbours) {
            if (BoardGameNode* neighbour = j >= 0 ? map.GetNode(static_cast<std::size_t>(j)) : nullptr) {
                map.GetNode(i)->neighbors.push_back(neighbour);
            }
        }
    }
}

std::string BoardGameSetup::Validate(const BoardGameRules& rules, const std::vector<BoardGameCharacter>& selectedNPCs) {
    if (selectedNPCs.size() != 3) {
        return "BoardGamePlayView::Setup() - invalid npc count:" + std::to_string(selectedNPCs.size());
    }
    for (std::size_t i = 0; i < selectedNPCs.size(); ++i) {
        // The count includes the entry itself, so anything above 1 is a duplicate.
        if (!IsOpponent(selectedNPCs[i]) ||
            std::count(selectedNPCs.begin(), selectedNPCs.end(), selectedNPCs[i]) != 1) {
            return "BoardGamePlayView::Setup() - the opponents must be three different characters";
        }
    }
    // The empty test must come first, because back() on an empty vector is undefined. Build takes
    // the last entry as the human and all entries before it as the others.
    if (rules.turnOrder.empty() || rules.turnOrder.back() != BoardGameRole::Player ||
        std::count(rules.turnOrder.begin(), rules.turnOrder.end(), BoardGameRole::Player) != 1) {
        return "BoardGamePlayView::Setup() - the turn order must end with the Player, once";
    }
    for (const auto* data : {&rules.bumpEffectData, &rules.bumpEffectNightData, &rules.bumpEffectSivvelData}) {
        if (!BoardGameEffects::IsRunnable(*data)) {
            return "BoardGamePlayView::Setup() - a bump effect has no valid type";
        }
    }
    for (const auto& powerUp : rules.availablePowerups) {
        if (!BoardGameEffects::IsRunnable(powerUp.effect)) {
            return "BoardGamePlayView::Setup() - a power-up effect has no valid type";
        }
    }
    return {};
}

BoardGameSetup::Outcome BoardGameSetup::Build(const BoardGameBoardAsset& board, const BoardGameRules& rules,
                                              const std::vector<BoardGameCharacter>& selectedNPCs,
                                              BoardGameRandom& gameStream, IBoardGamePowerUpStock* stock,
                                              const PowerUpTextLookup& texts) {
    Outcome outcome;
    outcome.error = Validate(rules, selectedNPCs);
    if (!outcome.error.empty()) {
        return outcome;
    }
    auto game = std::make_unique<BoardGameInstance>();
    BuildMap(board, game->map);

    // Plain pointers into players. They survive the growth of that vector because each player is
    // its own heap object.
    std::vector<BoardGamePlayer*> order;
    for (BoardGameRole role : rules.turnOrder) {
        BoardGameCharacter character = BoardGameCharacter::None;
        switch (role) {
        case BoardGameRole::Player: character = BoardGameCharacter::Player; break;
        case BoardGameRole::Sivvel: character = BoardGameCharacter::Sivvel; break;
        case BoardGameRole::NPC0: character = selectedNPCs[0]; break;
        case BoardGameRole::NPC1: character = selectedNPCs[1]; break;
        case BoardGameRole::NPC2: character = selectedNPCs[2]; break;
        default: break;
        }
        game->players.push_back(std::make_unique<BoardGamePlayer>(character, role));
        order.push_back(game->players.back().get());
    }
    BoardGamePlayer* human = order.back();

    // Everyone but the human, Sivvel included, draws for the NPC spawn nodes. A picked player
    // leaves the list, so nobody is placed twice. With four candidates the picks are made among 4,
    // 3, 2 and then 1; further NPC nodes stay empty and draw nothing from the stream.
    std::vector<BoardGamePlayer*> candidates(order.begin(), order.end() - 1);
    for (std::size_t i = 0; i < board.nodes.size(); ++i) {
        const auto spawn = board.nodes[i].spawnType;
        BoardGameNode* node = game->map.GetNode(i);
        if (spawn == BoardGameNode::SpawnType::Player) {
            node->AddPlayer(human);
        } else if (spawn == BoardGameNode::SpawnType::NPC && !candidates.empty()) {
            const int pick = gameStream.Range(0, static_cast<int>(candidates.size()));
            node->AddPlayer(candidates[static_cast<std::size_t>(pick)]);
            candidates.erase(candidates.begin() + pick);
        }
    }
    // A board with too few spawn nodes shows up here: four candidates and three NPC nodes leave
    // one player without a location. The half-built game is dropped and only the error is
    // returned.
    for (BoardGamePlayer* p : order) {
        if (!p->location) {
            outcome.error =
                "BoardGamePlayView::Setup() - the board has no spawn node for " + Runtime::EnumToString(p->id);
            return outcome;
        }
    }

    game->manager.SetBumpEffects(BoardGameEffects::Generate(rules.bumpEffectData),
                                 BoardGameEffects::Generate(rules.bumpEffectNightData),
                                 BoardGameEffects::Generate(rules.bumpEffectSivvelData));
    // A missing ai is what marks the human, whose choices must be answered from outside.
    for (BoardGamePlayer* p : order) {
        if (p != human) {
            p->ai = std::make_unique<BoardGameDecisionMaker>();
        }
    }
    human->SetupHeartContainers(order);
    for (const auto& asset : rules.availablePowerups) {
        auto powerUp = std::make_unique<BoardGamePlayer::PowerUp>();
        // Points into the rules, as does the engine below, so the rules must outlive the game.
        powerUp->data = &asset;
        powerUp->stock = stock;
        if (texts) {
            PowerUpTexts t = texts(asset.type);
            powerUp->title = std::move(t.displayText);
            powerUp->description = std::move(t.description);
            powerUp->option = std::move(t.optionText);
        }
        powerUp->effect = BoardGameEffects::Generate(asset.effect);
        if (powerUp->effect) {
            // The effect finds the power-up it belongs to through this pointer. Moving the
            // unique_ptr into the list leaves the object where it is, so the pointer holds.
            powerUp->effect->parentPowerup = powerUp.get();
        }
        human->powerups.push_back(std::move(powerUp));
    }
    // Comes last because it gives the order away. The map's address stays good, since the instance
    // lives on the heap and only its owner changes.
    game->manager.DataFromEditor(&game->map, &rules, std::move(order), selectedNPCs);
    outcome.game = std::move(game);
    return outcome;
}

} // namespace Talvorin
