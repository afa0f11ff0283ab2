#pragma once
// Named counters of the current play, for the completion event. Cleared at each start, kept
// after the end until the next start; never saved.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "boardgame/BoardGameOptions.h"
#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGamePowerUpType.h"

namespace Talvorin {

class BoardGameManager;
class BoardGamePlayer;

class QVSessionData {
public:
    static const std::array<std::string_view, 28>& SessionKeys();

    // The one instance of the run.
    static QVSessionData& Current();

    void SessionStarted(BoardGameAvatarType savedAvatar);
    void Clear();
    void Set(std::string_view key, std::int32_t value);
    void Add(std::string_view key, std::int32_t value);
    static bool IsValidKey(std::string_view key);
    std::int32_t GetValue(std::string_view key) const;
    bool Has(std::string_view key) const;
    void UpdateAvatar(BoardGameAvatarType avatar);
    void PowerupUsed(BoardGamePowerUpType type, std::int32_t amount);
    void PowerupPurchased(BoardGamePowerUpType type, std::int32_t amount);
    void UpdateMoveStats(const BoardGameOptionList& options);
    static int GetNumEncounters(const BoardGameOptionList& options);
    static BoardGameCharacter GetEncounterCharacter(const BoardGameOptionList& options);
    // Closes the play's counters and records the completion event; false when a part is missing.
    bool SessionEnded(bool win, const BoardGamePlayer* player, const BoardGameManager* manager);
    // The eight sent counters under their metric names, in order.
    std::vector<std::pair<std::string, std::int32_t>> AbridgedData() const;
    std::string DebugString() const;

private:
    std::vector<std::pair<std::string, std::int32_t>> data;
    BoardGameAvatarType currentAvatar = BoardGameAvatarType::None;
};

} // namespace Talvorin
