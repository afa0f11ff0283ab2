/*
 * Picks lines from a pool, and for session and day picks remembers the choice in the save record
 * so that asking again gives the same line. Both build a key, look for a saved index under it, and
 * only when there is none that fits the pool choose a new one and store it. The session key serves
 * as the category too, under which older picks are cleared before the new one is stored.
 */
#include "dailies/TarotTextPool.h"

#include "dailies/DailiesRandom.h"
#include "dailies/TarotCardSession.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "save/SessionSaveFileManager.h"

namespace Talvorin {

namespace {

// Day stamps are tick counts, so the gap between two picks is measured in ticks as well.
constexpr std::int64_t kTwoDaysTicks = 2 * Runtime::TimeSpan::TicksPerDay;

Engine::RandomGenerator& Random() { return DailiesRandom::Instance().Pools(); }

} // namespace

CharacterText TarotTextPool::GetRandom() const {
    if (pool.empty()) {
        return {};
    }
    return pool[static_cast<std::size_t>(Random().Range(0, static_cast<int>(pool.size())))];
}

std::int32_t TarotTextPool::PickRandomIndexExcluding(std::int32_t excludeIndex) const {
    const auto size = static_cast<std::int32_t>(pool.size());
    const bool excludes = Holds(excludeIndex);
    const std::int32_t candidates = size - (excludes ? 1 : 0);
    if (candidates <= 0) {
        return 0;
    }
    // Draws from one index fewer and steps over the excluded one, which keeps the odds even. With
    // 5 lines and index 2 excluded the draw is 0 to 3: 0 and 1 stay, 2 becomes 3 and 3 becomes 4.
    // A pool whose single line is excluded has no candidates and gives 0, that same line.
    std::int32_t pick = Random().Range(0, candidates);
    if (excludes && pick >= excludeIndex) {
        ++pick;
    }
    return pick;
}

// The key joins the character, the reading and each card's name, direction and order, so a change
// in any of them leads to a new pick. Every card must have its data set.
std::string TarotTextPool::GenerateUniqueSessionString(const std::string& sessionKey, const TarotCardSession& session) {
    std::string key = sessionKey;
    key += Runtime::EnumToString(session.readingCharacter);
    key += Runtime::EnumToString(session.reading ? session.reading->id : ReadingType::None);
    for (const auto& card : session.cards) {
        key += card.data->CardLocKey;
        key += card.isReversed ? "True" : "False";
        key += std::to_string(card.order);
    }
    return key;
}

CharacterText TarotTextPool::GetRandomPerSession(const std::string& sessionKey, const TarotCardSession& session,
                                                 const std::string& excludeSessionKey,
                                                 SessionSaveFileManager& record) const {
    if (pool.empty()) {
        Logger::LogWarning(Runtime::Format("GetRandomPerSession() - Pool is empty for session pool {0}", sessionKey));
        return {};
    }
    const std::string key = GenerateUniqueSessionString(sessionKey, session);
    const std::int32_t saved = record.GetTarotTextPoolIndexFromKey(key);
    if (Holds(saved)) {
        return pool[static_cast<std::size_t>(saved)];
    }
    // A saved index past the pool (the content shrank) is no pick: choose anew.
    std::int32_t exclude = -1;
    if (!excludeSessionKey.empty()) {
        // Read before the category is cleared, so the index to avoid is still in the record
        // whichever category it is in.
        exclude = record.GetTarotTextPoolIndexFromKey(GenerateUniqueSessionString(excludeSessionKey, session));
    }
    record.ClearTarotTextPoolCategory(sessionKey);
    const std::int32_t index = PickRandomIndexExcluding(exclude);
    // Session picks never look at the time stamp, so 0 is stored.
    record.SetTarotTextPoolIndex(key, sessionKey, index, 0);
    return pool[static_cast<std::size_t>(index)];
}

CharacterText TarotTextPool::GetRandomPerDay(const std::string& sessionKey, std::int64_t dayStamp,
                                             SessionSaveFileManager& record) const {
    if (pool.empty()) {
        Logger::LogWarning(Runtime::Format("GetRandomPerDay() - Pool is empty for session pool {0}", sessionKey));
        return {};
    }
    const std::string key = sessionKey + std::to_string(dayStamp);
    const std::int32_t saved = record.GetTarotTextPoolIndexFromKey(key);
    if (Holds(saved)) {
        return pool[static_cast<std::size_t>(saved)];
    }
    const SavedTextPoolIndex* previous = nullptr;
    for (const auto& pick : record.SessionData().mTarotTextIndices) {
        if (pick.mCategory == sessionKey) {
            previous = &pick;
            break;
        }
    }
    std::int32_t index = 0;
    if (!previous) {
        index = Random().Range(0, static_cast<int>(pool.size()));
    } else {
        // The line of the day before is not repeated: a gap of one day excludes its index, a gap
        // of two days or more excludes nothing. The old pick must be read before the clear below,
        // since `previous` points into the record being cleared.
        const std::int32_t exclude = dayStamp - previous->mTimeStamp >= kTwoDaysTicks ? -1 : previous->mValue;
        record.ClearTarotTextPoolCategory(sessionKey);
        index = PickRandomIndexExcluding(exclude);
    }
    record.SetTarotTextPoolIndex(key, sessionKey, index, dayStamp);
    return pool[static_cast<std::size_t>(index)];
}

} // namespace Talvorin
