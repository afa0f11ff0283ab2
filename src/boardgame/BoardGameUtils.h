#pragma once
// List filters and the log texts of the board game's records.

#include <string>
#include <vector>

#include "boardgame/BoardGameOptions.h"

namespace Talvorin {

class BoardGameEffects;
class BoardGamePlayer;

class BoardGameUtils {
public:
    static BoardGameOptionList FilterOptionsByType(const BoardGameOptionList& list, BoardGameOptions::OptionType type);
    // Pointers into the list, so a decision can still name the very option offered.
    static std::vector<const BoardGameOptions*> FilterOptionsNonCancel(const BoardGameOptionList& list);

    static std::string PrintPlayer(const BoardGamePlayer* player);
    static std::string PrintEffect(const BoardGameEffects* effect);
    static std::string PrintEffects(const std::vector<BoardGameEffects*>& effects);
    static std::string PrintOption(const BoardGameOptions* option);
    static std::string PrintPath(const BoardGamePath* path);
    static std::string Bool(bool value) { return value ? "True" : "False"; }
};

} // namespace Talvorin
