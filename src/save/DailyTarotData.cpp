/*
 * Copies, changes, compares and prints the check-in days and the free-reading balances. Copying
 * and loading both bring the day list back to MaxDays entries, whatever length they are given.
 * AddFreeReading merges changes into the entry for the same character and type, which keeps one
 * entry per pair, and the comparisons count on that. CompareVerbose puts into words what Compare
 * only answers with yes or no, and stays empty for equal data.
 */
#include "save/DailyTarotData.h"

#include "runtime/Format.h"

namespace Talvorin {

std::string TarotDayData::CompareVerbose(const TarotDayData& other) const {
    if (didCheckIn == other.didCheckIn) {
        return {};
    }
    return Runtime::Format("[didCheckIn] Mine:{0} Other:{1}\n", didCheckIn ? "True" : "False",
                           other.didCheckIn ? "True" : "False");
}

std::string DailyTarotData::Readings::ToString() const {
    return "Character: " + Runtime::EnumToString(character.value) + " Type: " + Runtime::EnumToString(type) +
           " Amount: " + std::to_string(amount);
}

// Starts with seven fresh days and copies over what the source has. A source with 5 days leaves
// the last two fresh, and one with 9 loses its last two, where a plain vector copy would pass the
// odd length on.
DailyTarotData::DailyTarotData(const DailyTarotData& other)
    : mDayData(MaxDays), mLastCheckInTimestamp(other.mLastCheckInTimestamp), mFreeReadings(other.mFreeReadings) {
    for (std::size_t i = 0; i < other.mDayData.size() && i < MaxDays; ++i) {
        mDayData[i] = other.mDayData[i];
    }
}

DailyTarotData& DailyTarotData::operator=(const DailyTarotData& other) {
    if (this != &other) {
        // The copy is built first, so a failed allocation leaves this object unchanged, and the
        // length repair stays in the copy constructor. The std::move is essential: it selects the
        // move assignment, while assigning the plain variable would call this operator again
        // without end.
        DailyTarotData copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void DailyTarotData::Reset() {
    mDayData.assign(MaxDays, TarotDayData{});
    mLastCheckInTimestamp = 0;
    // Here the balances go too, unlike in ResetCheckIn, which only restarts the cycle.
    mFreeReadings.clear();
}

void DailyTarotData::AddFreeReading(TarotCharacters character, ReadingType type, std::int32_t amount) {
    for (auto it = mFreeReadings.begin(); it != mFreeReadings.end(); ++it) {
        if (it->character == character && it->type == type) {
            it->amount += amount;
            // A balance of 2 reduced by 5 is removed rather than kept at -3, so no debt carries
            // over to the next grant.
            if (amount < 0 && it->amount < 1) {
                mFreeReadings.erase(it);
            }
            // Leaving at once is also needed because erase has invalidated the iterator that the
            // loop would advance.
            return;
        }
    }
    // Reducing a balance that does not exist is ignored.
    if (amount > 0) {
        mFreeReadings.push_back(Readings{character, type, amount});
    }
}

std::int32_t DailyTarotData::GetFreeReadings(TarotCharacters character, ReadingType type) const {
    std::int32_t total = 0;
    for (const auto& r : mFreeReadings) {
        // ReadingType::None works as a wildcard: with 2 readings of one type and 3 of another for
        // the character, it returns 5.
        if (r.character == character && (type == ReadingType::None || r.type == type)) {
            total += r.amount;
        }
    }
    return total;
}

bool DailyTarotData::HasReadingData(const Readings& balance) const {
    for (const auto& r : mFreeReadings) {
        if (r.Compare(balance)) {
            return true;
        }
    }
    return false;
}

bool DailyTarotData::Compare(const DailyTarotData& other) const {
    if (mDayData.size() != other.mDayData.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mDayData.size(); ++i) {
        if (!mDayData[i].Compare(other.mDayData[i])) {
            return false;
        }
    }
    if (mLastCheckInTimestamp != other.mLastCheckInTimestamp || mFreeReadings.size() != other.mFreeReadings.size()) {
        return false;
    }
    // Balances may be stored in a different order on each side, so each is searched for instead of
    // being compared by position.
    for (const auto& r : mFreeReadings) {
        if (!other.HasReadingData(r)) {
            return false;
        }
    }
    return true;
}

std::string DailyTarotData::CompareVerbose(const DailyTarotData& other) const {
    std::string text;
    if (mLastCheckInTimestamp != other.mLastCheckInTimestamp) {
        text += Runtime::Format("[mLastCheckInTimestamp] Mine:{0} Other:{1}\n", mLastCheckInTimestamp,
                                other.mLastCheckInTimestamp);
    }
    if (mFreeReadings.size() != other.mFreeReadings.size()) {
        text += Runtime::Format("[mFreeReadings.Count] Mine:{0} Other:{1}\n", mFreeReadings.size(),
                                other.mFreeReadings.size());
    }
    for (const auto& r : mFreeReadings) {
        if (!other.HasReadingData(r)) {
            text += Runtime::Format("[Readings] Mine:{0} Other:{1}\n", r.ToString(), "NONE MATCHES");
        }
    }
    // Days are compared by position, which needs equal lengths. Otherwise indexing could run past
    // the shorter list, so only the lengths are reported.
    if (mDayData.size() == other.mDayData.size()) {
        for (std::size_t i = 0; i < mDayData.size(); ++i) {
            text += mDayData[i].CompareVerbose(other.mDayData[i]);
        }
    } else {
        text += Runtime::Format("[mDayData.Length] Mine:{0} Other:{1}\n", mDayData.size(), other.mDayData.size());
    }
    return text;
}

std::string DailyTarotData::ToString() const {
    std::string text = "mLastCheckInTimestamp: " + std::to_string(mLastCheckInTimestamp) + "\n";
    text += "\tReading Data Start\n";
    for (const auto& r : mFreeReadings) {
        text += "\t\t" + r.ToString() + "\n";
    }
    text += "\tReading Data End\n\n";
    text += "\tTarot Days Start\n";
    for (const auto& d : mDayData) {
        text += "\t\t" + d.ToString() + "\n";
    }
    text += "\tTarot Days End\n\n";
    return text;
}

void DailyTarotData::OnDeserialized() {
    // A saved cycle always has seven days: extra entries are dropped, missing ones fresh.
    mDayData.resize(MaxDays);
}

} // namespace Talvorin
