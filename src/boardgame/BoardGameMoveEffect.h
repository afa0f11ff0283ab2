/*
 * Holds the settings and the drawn result of one move. GenerateMoveOptions can be called ahead of
 * HandleEffect to learn the roll; otherwise HandleEffect calls it. A negative forced roll, the
 * default, means that none is forced.
 */
#pragma once
// A move: the roll is drawn when the options are generated, and kept until a Reset.

#include "boardgame/BoardGameEffects.h"

namespace Talvorin {

class BoardGameMoveEffect : public BoardGameEffects {
public:
    BoardGameMoveEffect(std::int32_t forcedRoll, bool processBump);

    void GenerateMoveOptions(BoardGamePlayer* target, BoardGameManager& engine);
    BoardGameTask HandleEffect(BoardGamePlayer* source, BoardGamePlayer* target, BoardGameManager& engine,
                               EventContext context) override;
    std::string ToString() const override;
    std::int32_t ForcedRoll() const { return forcedRoll; }
    // Takes effect at the next generation of options; a list that already exists keeps its old
    // roll.
    void SetForcedRoll(std::int32_t roll) { forcedRoll = roll; }
    std::int32_t Roll() const { return effectResult; }
    bool ProcessBump() const { return processBump; }
    void SetProcessBump(bool value) { processBump = value; }
    bool HasMoveOption() const;

    std::int32_t forcedRoll = -1;
    // Stays -1 until options are generated, and also when generation finds no path.
    std::int32_t effectResult = -1;
    bool processBump = false;
};

} // namespace Talvorin
