/*
 * Plays a game by answering the engine from inside its own event handler. Setup and the human's
 * decisions draw on one stream made from the seed, so an added, dropped or reordered draw changes
 * everything that follows it. The handler also gathers the result as events pass.
 */
#include "boardgame/BoardGameSimulation.h"

#include "boardgame/BoardGameDecisionMaker.h"
#include "boardgame/BoardGameGameOverEvent.h"
#include "boardgame/BoardGameOptionsEvent.h"
#include "boardgame/BoardGameRandom.h"
#include "boardgame/BoardGameSetup.h"

namespace Talvorin {

const std::vector<BoardGameCharacter>& BoardGameSimulation::DefaultOpponents() {
    static const std::vector<BoardGameCharacter> opponents = {BoardGameCharacter::Kesh, BoardGameCharacter::Vilme,
                                                              BoardGameCharacter::Corvan};
    return opponents;
}

BoardGameSimulation::Result BoardGameSimulation::Play(const BoardGameBoardAsset& board, const BoardGameRules& rules,
                                                      std::uint32_t seed,
                                                      const std::function<void(const std::string&)>& eventText,
                                                      const std::vector<BoardGameCharacter>& opponents,
                                                      IBoardGameLog* log) {
    Result result;
    BoardGameRandom stream(seed);
    // Without a stock the run stays apart from the player's saved power-up counts.
    auto built = BoardGameSetup::Build(board, rules, opponents, stream, nullptr);
    if (!built.game) {
        result.error = std::move(built.error);
        return result;
    }
    BoardGameManager& engine = built.game->manager;
    const BoardGameDecisionMaker human;
    engine.Setup(
        [&](const BoardGameEvents& event) {
            ++result.events;
            if (eventText) {
                eventText(event.ToString());
            }
            if (event.type == BoardGameEvents::EventType::Options) {
                const auto& options = static_cast<const BoardGameOptionsEvent&>(event);
                // Setup gives an ai to every player but the human, so only the human's questions
                // are answered here. Answering before the handler returns spares the engine a
                // wait.
                if (!options.target->ai) {
                    options.Select(human.MakeDecision(*options.options, options.target, stream));
                }
            } else if (event.type == BoardGameEvents::EventType::GameOver) {
                const auto* winner = static_cast<const BoardGameGameOverEvent&>(event).player;
                // A game over without a winner gives None, which counts as not won.
                result.winner = winner ? winner->id : BoardGameCharacter::None;
            }
        },
        &stream, log);
    // With each question answered at once, the game has ended when this returns, so the winner can
    // be read directly below.
    engine.Start();
    result.won = result.winner == BoardGameCharacter::Player;
    return result;
}

} // namespace Talvorin
