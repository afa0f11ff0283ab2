#pragma once
// Setting up a game is a pure step: from the authored board and rules, the chosen opponents and
// the game's stream it builds the board model, spawns the players, builds the bump effects and
// power-ups and wires the engine. A game that cannot run is refused with the reason.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "boardgame/BoardGameBoardAsset.h"
#include "boardgame/BoardGameInstance.h"
#include "boardgame/BoardGameRules.h"

namespace Talvorin {

class BoardGameRandom;
class IBoardGamePowerUpStock;

class BoardGameSetup {
public:
    struct PowerUpTexts {
        std::string displayText;
        std::string description;
        std::string optionText;
    };
    using PowerUpTextLookup = std::function<PowerUpTexts(BoardGamePowerUpType)>;

    struct Outcome {
        std::unique_ptr<BoardGameInstance> game;
        std::string error; // empty when the game was built
    };

    // Nodes "000", "001", ... in authored order, linked as authored.
    static void BuildMap(const BoardGameBoardAsset& board, BoardGameMap& map);
    // Empty when the rules and opponents can run a game; else why not.
    static std::string Validate(const BoardGameRules& rules, const std::vector<BoardGameCharacter>& selectedNPCs);
    static Outcome Build(const BoardGameBoardAsset& board, const BoardGameRules& rules,
                         const std::vector<BoardGameCharacter>& selectedNPCs, BoardGameRandom& gameStream,
                         IBoardGamePowerUpStock* stock, const PowerUpTextLookup& texts = {});
};

} // namespace Talvorin
