#pragma once
// A character's pool of lines with its pickers: plain random, kept for one reading session or
// kept for one tarot day (from 03:00 local). Picks are kept in the device's session record.

#include <cstdint>
#include <string>
#include <vector>

#include "dailies/CharacterText.h"
#include "foundation/Fields.h"

namespace Talvorin {

class SessionSaveFileManager;
class TarotCardSession;

class TarotTextPool {
public:
    std::vector<CharacterText> pool;
    MIRELO_FIELDS(pool)

    std::size_t Size() const { return pool.size(); }
    // An empty pool gives an empty line.
    CharacterText GetRandom() const;
    CharacterText GetRandomPerSession(const std::string& sessionKey, const TarotCardSession& session,
                                      const std::string& excludeSessionKey, SessionSaveFileManager& record) const;
    // `dayStamp` is the tarot-day start in local wall-clock ticks.
    CharacterText GetRandomPerDay(const std::string& sessionKey, std::int64_t dayStamp,
                                  SessionSaveFileManager& record) const;
    static std::string GenerateUniqueSessionString(const std::string& sessionKey, const TarotCardSession& session);
    // Any index but `excludeIndex` (-1 excludes nothing); 0 without candidates.
    std::int32_t PickRandomIndexExcluding(std::int32_t excludeIndex) const;

private:
    bool Holds(std::int32_t index) const { return index >= 0 && static_cast<std::size_t>(index) < pool.size(); }
};

} // namespace Talvorin
