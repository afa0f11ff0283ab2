/*
 * Keeps the board game's power-up stock and play count within bounds, and compares or prints whole
 * states. The stock is a list searched by type: AddPowerUp keeps one entry per type, and
 * GetPowerUp relies on that by reading the first match only. Compare answers yes or no, while
 * CompareVerbose walks the same fields to name the differences. A new field therefore has to be
 * added to both, and to Reset and ToString.
 */
#include "save/BoardGameSaveData.h"

#include <algorithm>

namespace Talvorin {

void BoardGameSaveData::Reset() {
    mPowerups.clear();
    mNumPlaysRemain = 0;
    // Measured from a zero stamp, any present-day refill moment is more than a day later, so a
    // fresh state gets its plays at the first BoardGameDailyPlays::Refill.
    mExtraPlayRefreshTimestamp = 0;
    mFTUE_State = FTUE_State::NotStarted;
    mAvatarId = BoardGameAvatarType::None;
    mQVFileData.Reset();
}

void BoardGameSaveData::OnDeserialized() {
    const auto before = mPowerups.size();
    // Several unknown types would all end up under None, which would break the rule of one entry
    // per type.
    std::erase_if(mPowerups, [](const PowerUps& p) { return p.type == BoardGamePowerUpType::None; });
    if (mPowerups.size() != before) {
        Logger::LogError("BoardGameSaveData.mPowerups: entries of no known type dropped");
    }
}

void BoardGameSaveData::AddPowerUp(BoardGamePowerUpType type, std::int32_t amount) {
    auto it = std::find_if(mPowerups.begin(), mPowerups.end(), [type](const PowerUps& p) { return p.type == type; });
    if (it == mPowerups.end()) {
        // Taking from a type that is not in stock does nothing, so no entry starts out at zero or
        // in debt.
        if (amount > 0) {
            mPowerups.push_back(PowerUps{type, amount});
        }
        return;
    }
    it->amount += amount;
    // Spending 3 from a stock of 2 gives -1, and the entry is erased, so GetPowerUp then reports 0
    // and the shortfall is forgotten.
    if (amount < 0 && it->amount <= 0) {
        mPowerups.erase(it);
    }
}

std::int32_t BoardGameSaveData::GetPowerUp(BoardGamePowerUpType type) const {
    auto it = std::find_if(mPowerups.begin(), mPowerups.end(), [type](const PowerUps& p) { return p.type == type; });
    return it == mPowerups.end() ? 0 : it->amount;
}

std::int32_t BoardGameSaveData::GetTotalPowerUps() const {
    std::int32_t total = 0;
    for (const auto& p : mPowerups) {
        total += p.amount;
    }
    return total;
}

void BoardGameSaveData::AddNumPlays(std::int32_t amount, std::int32_t maxPlays) {
    // Added in 64 bits because the sum of two 32-bit values can overflow before the clamp gets to
    // see it.
    const std::int64_t plays = static_cast<std::int64_t>(mNumPlaysRemain) + amount;
    // std::clamp needs its lower bound not to exceed the upper one, so a negative maxPlays is
    // raised to 0. A count already above the limit is brought down even by an addition: 5 plus 1
    // with a limit of 3 gives 3.
    mNumPlaysRemain = static_cast<std::int32_t>(std::clamp<std::int64_t>(plays, 0, std::max(maxPlays, 0)));
}

bool BoardGameSaveData::HasPowerUpData(const PowerUps& entry) const {
    return std::any_of(mPowerups.begin(), mPowerups.end(), [&](const PowerUps& p) { return p.Compare(entry); });
}

bool BoardGameSaveData::Compare(const BoardGameSaveData& other) const {
    if (mPowerups.size() != other.mPowerups.size()) {
        return false;
    }
    // Order does not matter. Checking one direction is enough because the sizes are equal and each
    // type occurs once.
    for (const auto& p : mPowerups) {
        if (!other.HasPowerUpData(p)) {
            return false;
        }
    }
    return mFTUE_State == other.mFTUE_State && mAvatarId == other.mAvatarId &&
           mNumPlaysRemain == other.mNumPlaysRemain && mExtraPlayRefreshTimestamp == other.mExtraPlayRefreshTimestamp &&
           mQVFileData.Compare(other.mQVFileData);
}

std::string BoardGameSaveData::CompareVerbose(const BoardGameSaveData& other) const {
    std::string text;
    // Adds a line only when the two texts differ, so equal states produce an empty string.
    auto line = [&text](const char* name, const std::string& mine, const std::string& theirs) {
        if (mine != theirs) {
            text += std::string("[") + name + "] Mine:" + mine + " Other:" + theirs + "\n";
        }
    };
    line("mPowerups.Count", std::to_string(mPowerups.size()), std::to_string(other.mPowerups.size()));
    // Only this side's entries are looked up. One that only the other side holds is not named,
    // though the count line reveals it when the sizes differ.
    for (const auto& p : mPowerups) {
        if (!other.HasPowerUpData(p)) {
            text += "[mPowerups] Mine:" + Runtime::EnumToString(p.type) + " " + std::to_string(p.amount) +
                    " Other:NONE MATCHES\n";
        }
    }
    line("mFTUE_State", Runtime::EnumToString(mFTUE_State), Runtime::EnumToString(other.mFTUE_State));
    line("mAvatarId", Runtime::EnumToString(mAvatarId), Runtime::EnumToString(other.mAvatarId));
    line("mNumPlaysRemain", std::to_string(mNumPlaysRemain), std::to_string(other.mNumPlaysRemain));
    line("mExtraPlayRefreshTimestamp", std::to_string(mExtraPlayRefreshTimestamp),
         std::to_string(other.mExtraPlayRefreshTimestamp));
    if (!mQVFileData.Compare(other.mQVFileData)) {
        text += "[mQVFileData] Mine:" + mQVFileData.ToString() + " Other:" + other.mQVFileData.ToString() + "\n";
    }
    return text;
}

std::string BoardGameSaveData::ToString() const {
    std::string text = "\tBoard Game Power Ups Start\n";
    for (const auto& p : mPowerups) {
        text += "\t\tType:" + Runtime::EnumToString(p.type) + " Amount:" + std::to_string(p.amount) + "\n";
    }
    text += "\tBoard Game Power Ups End\n";
    text += "\tFTUE State: " + Runtime::EnumToString(mFTUE_State) + "\n";
    text += "\tAvatar: " + Runtime::EnumToString(mAvatarId) + "\n";
    text += "\tPlays Left: " + std::to_string(mNumPlaysRemain) + "\n";
    text += "\tRefresh Timestamp: " + std::to_string(mExtraPlayRefreshTimestamp) + "\n";
    return text + mQVFileData.ToString();
}

} // namespace Talvorin
