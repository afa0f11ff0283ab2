#pragma once
// Device-local state that does not travel with the account: tarot text-pool picks, the cards
// of the last reading and the story home's new-route-book markers.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/Characters.h"

namespace Talvorin {

struct SavedTextPoolIndex {
    std::string mKey;
    std::string mCategory;
    std::int32_t mValue = -1;
    std::int64_t mTimeStamp = 0;

    SavedTextPoolIndex() = default;
    SavedTextPoolIndex(std::string key, std::string category, std::int32_t value, std::int64_t timestamp)
        : mKey(std::move(key)), mCategory(std::move(category)), mValue(value), mTimeStamp(timestamp) {}
    void Reset() { *this = SavedTextPoolIndex{}; }
    bool Compare(const SavedTextPoolIndex& other) const {
        return mKey == other.mKey && mCategory == other.mCategory && mValue == other.mValue &&
               mTimeStamp == other.mTimeStamp;
    }
    std::string ToString() const;
    std::string CompareVerbose(const SavedTextPoolIndex* other) const;
};

struct NewRouteBookFlag {
    Characters character = Characters::None;
    std::string date;
    bool bSeen = true;

    NewRouteBookFlag() = default;
    NewRouteBookFlag(Characters c, std::string d, bool seen) : character(c), date(std::move(d)), bSeen(seen) {}
    void Reset() { *this = NewRouteBookFlag{}; }
    bool Compare(const NewRouteBookFlag& other) const {
        return character == other.character && date == other.date && bSeen == other.bSeen;
    }
    std::string ToString() const;
    std::string CompareVerbose(const NewRouteBookFlag* other) const;
};

// One card of the last reading as the session file keeps it (the reading session itself lives
// with the dailies).
struct SessionCardSave {
    std::string cardName;
    std::int32_t cardIndex = -1;
    bool isReversed = false;
    std::int32_t order = -1;

    void Reset() { *this = SessionCardSave{}; }
    bool Compare(const SessionCardSave& other) const {
        return cardName == other.cardName && cardIndex == other.cardIndex && isReversed == other.isReversed &&
               order == other.order;
    }
    std::string ToString() const;
    std::string CompareVerbose(const SessionCardSave* other) const;
};

class SessionSaveFileData {
public:
    static constexpr std::int32_t kSaveVersion = 1;

    std::int32_t mVersion = kSaveVersion;
    std::vector<SavedTextPoolIndex> mTarotTextIndices;
    std::vector<SessionCardSave> mTarotLastSession;
    std::vector<NewRouteBookFlag> mNewRouteFlags;

    void Reset() { *this = SessionSaveFileData{}; }
    bool Compare(const SessionSaveFileData& other) const;
    std::string CompareVerbose(const SessionSaveFileData* other) const;

    bool HasExactTarotIndex(const SavedTextPoolIndex& index) const;
    static bool HasTarotSessionCard(const std::vector<SessionCardSave>& list, const SessionCardSave& card);
    static bool HasNewRouteFlag(const std::vector<NewRouteBookFlag>& list, const NewRouteBookFlag& marker);
    SavedTextPoolIndex* HasTarotTextPoolKey(const std::string& key);

    std::string ToString() const;

    // The platform JSON utility's form: members in declared order, enumerations as numbers,
    // no indentation.
    std::string ToJson() const;
    // Throws std::invalid_argument for text that is not a JSON object.
    static SessionSaveFileData FromJson(const std::string& text);
};

} // namespace Talvorin
