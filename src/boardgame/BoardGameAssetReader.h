#pragma once
// Reads the authored board and rules from their JSON assets. Enumerations are their integer
// values (member names are read too). A broken asset gives the reason, never half a board.

#include <string>
#include <string_view>

#include "boardgame/BoardGameBoardAsset.h"
#include "boardgame/BoardGameRules.h"
#include "foundation/JsonConvert.h"

namespace Talvorin {

class BoardGameAssetReader {
public:
    // Empty on success; else what is wrong.
    static std::string ReadBoard(const JsonValue& json, BoardGameBoardAsset& board);
    static std::string ReadRules(const JsonValue& json, BoardGameRules& rules);
    static std::string ReadEffect(const JsonValue& json, BoardGameEffectData& effect);
    static std::string ReadBoardText(std::string_view text, BoardGameBoardAsset& board);
    static std::string ReadRulesText(std::string_view text, BoardGameRules& rules);
};

} // namespace Talvorin
