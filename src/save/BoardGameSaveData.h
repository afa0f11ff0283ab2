#pragma once
// The board game's saved state inside the app record: power-up stock, the chosen avatar, the
// daily plays with the moment of their last refill, and the first-time popup flags.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/AppTuningData.h"
#include "core/boardgame/BoardGameAvatarType.h"
#include "core/boardgame/BoardGamePowerUpType.h"
#include "foundation/Fields.h"
#include "runtime/Enum.h"
#include "save/QVFileData.h"
#include "save/TolerantEnum.h"
#include "save/TolerantRecord.h"

namespace Talvorin {

class BoardGameSaveData {
public:
    static constexpr const char* kRecordName = "BoardGameSaveData";
    enum class FTUE_State : std::int32_t { NotStarted = 0, Completed = 1 };
    RUNTIME_NESTED_ENUM(FTUE_State, NotStarted, Completed)

    struct PowerUps {
        static constexpr const char* kRecordName = "BoardGameSaveData.PowerUps";
        BoardGamePowerUpType type = BoardGamePowerUpType::None;
        std::int32_t amount = 0;
        MIRELO_FIELDS(type, amount)
        bool Compare(const PowerUps& other) const { return type == other.type && amount == other.amount; }
    };

    std::vector<PowerUps> mPowerups;
    FTUE_State mFTUE_State = FTUE_State::NotStarted;
    BoardGameAvatarType mAvatarId = BoardGameAvatarType::None;
    std::int32_t mNumPlaysRemain = 0;
    std::int64_t mExtraPlayRefreshTimestamp = 0;
    QVFileData mQVFileData;
    MIRELO_FIELDS(mPowerups, mFTUE_State, mAvatarId, mNumPlaysRemain, mExtraPlayRefreshTimestamp, mQVFileData)

    BoardGameSaveData() { Reset(); }
    void Reset();
    void OnDeserialized();

    // A signed change of one type's stock; at most one entry per type, in first-added order.
    void AddPowerUp(BoardGamePowerUpType type, std::int32_t amount);
    std::int32_t GetPowerUp(BoardGamePowerUpType type) const;
    std::int32_t GetTotalPowerUps() const;
    void AddNumPlays(std::int32_t amount, std::int32_t maxPlays = AppTuningData{}.NumBoardGamePlays);

    bool HasPowerUpData(const PowerUps& entry) const;
    bool Compare(const BoardGameSaveData& other) const;
    std::string CompareVerbose(const BoardGameSaveData& other) const;
    std::string ToString() const;
};

MIRELO_TOLERANT_ENUM(BoardGamePowerUpType, BoardGamePowerUpType::None)
MIRELO_TOLERANT_ENUM(BoardGameAvatarType, BoardGameAvatarType::None)
MIRELO_TOLERANT_ENUM(BoardGameSaveData::FTUE_State, BoardGameSaveData::FTUE_State::NotStarted)
MIRELO_TOLERANT_RECORD(BoardGameSaveData::PowerUps)
MIRELO_TOLERANT_RECORD(BoardGameSaveData)

} // namespace Talvorin
