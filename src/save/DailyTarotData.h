/*
 * Tracks a seven-day check-in cycle next to a separate list of free-reading balances. Construction
 * goes through Reset, which creates the day entries that the check-in methods index into; those
 * methods never add days themselves. SetCheckInComplete and ResetCheckIn update flags and stamp
 * together, and neither touches the balances. After being moved from, an object may have no days
 * left and needs Reset before it is used again.
 */
#pragma once
// The daily tarot check-in state kept in the app record: seven day flags, the stamp of the
// last check-in and the free-reading balances.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/TarotCharacters.h"
#include "foundation/Fields.h"
#include "save/ForeignValue.h"
#include "save/ReadingType.h"

namespace Talvorin {

struct TarotDayData {
    bool didCheckIn = false;
    MIRELO_FIELDS(didCheckIn)

    void Reset() { didCheckIn = false; }
    bool Compare(const TarotDayData& other) const { return didCheckIn == other.didCheckIn; }
    std::string CompareVerbose(const TarotDayData& other) const;
    std::string ToString() const { return std::string("\tdidCheckIn: ") + (didCheckIn ? "True" : "False"); }
};

struct DailyTarotData {
    static constexpr std::size_t MaxDays = 7;

    struct Readings {
        TolerantField<TarotCharacters, TarotCharacters::None> character;
        ReadingType type = ReadingType::None;
        std::int32_t amount = 0;
        MIRELO_FIELDS(character, type, amount)

        bool Compare(const Readings& other) const {
            // The amount counts as well, so HasReadingData treats the same reading with a
            // different amount as missing.
            return character == other.character && type == other.type && amount == other.amount;
        }
        std::string ToString() const;
    };

    std::vector<TarotDayData> mDayData;
    std::int64_t mLastCheckInTimestamp = 0;
    std::vector<Readings> mFreeReadings;
    MIRELO_FIELDS(mDayData, mLastCheckInTimestamp, mFreeReadings)

    DailyTarotData() { Reset(); }
    DailyTarotData(const DailyTarotData& other);
    DailyTarotData& operator=(const DailyTarotData& other);
    // The copy operations declared above suppress the implicit moves, so these are requested
    // explicitly. They take the day list over as it is, without adjusting its length, and the copy
    // assignment depends on them.
    DailyTarotData(DailyTarotData&&) noexcept = default;
    DailyTarotData& operator=(DailyTarotData&&) noexcept = default;

    void Reset();
    void SetCheckInComplete(std::size_t dayIndex, std::int64_t stamp) {
        // Valid indexes run from 0 to 6. An index of 7 marks no day, but the stamp is still
        // updated.
        if (dayIndex < mDayData.size()) {
            mDayData[dayIndex].didCheckIn = true;
        }
        mLastCheckInTimestamp = stamp;
    }
    bool IsCheckInComplete(std::size_t dayIndex) const {
        // The size test must come first, since it keeps an index past the end from being read;
        // such a day counts as not checked in.
        return dayIndex < mDayData.size() && mDayData[dayIndex].didCheckIn;
    }
    // A broken or completed cycle starts over; the free readings stay.
    void ResetCheckIn() {
        for (auto& day : mDayData) {
            day.Reset();
        }
        mLastCheckInTimestamp = 0;
    }
    std::int32_t GetTotalReadings() const {
        std::int32_t total = 0;
        for (const auto& r : mFreeReadings) {
            total += r.amount;
        }
        return total;
    }
    void AddFreeReading(TarotCharacters character, ReadingType type, std::int32_t amount);
    std::int32_t GetFreeReadings(TarotCharacters character, ReadingType type) const;
    bool HasReadingData(const Readings& balance) const;
    bool Compare(const DailyTarotData& other) const;
    std::string CompareVerbose(const DailyTarotData& other) const;
    std::string ToString() const;
    void OnDeserialized();
};

} // namespace Talvorin
