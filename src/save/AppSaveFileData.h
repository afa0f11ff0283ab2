/*
 * Holds the account state as plain values whose defaults describe a brand-new player. The save
 * manager keeps one instance, edits its fields directly, and replaces or resets it as a unit. The
 * version check decides whether a loaded record may be installed at all. Books, illustrations,
 * paid choices and paid tales are stored as numbers derived from their identity, so those
 * derivations must stay stable across releases.
 */
#pragma once
// The account-wide record: wallet, key clock, profile, prologue standing, collections, dailies
// and play time. Uploaded as JSON under "global"; the JSON member names are the field names.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "save/BoardGameSaveData.h"
#include "save/DailyTarotData.h"
#include "save/DailyWheelData.h"
#include "save/MireloDataSource.h"
#include "save/PostcardData.h"
#include "save/PrologueState.h"
#include "save/PronounSet.h"
#include "save/TarotFTUE.h"
#include "save/TrinketItem.h"

namespace Talvorin {

class AppSaveFileData {
public:
    // Highest record version this client accepts: a record stamped 7 or lower passes
    // IsNewerThanClient, one stamped 8 does not.
    static constexpr std::int32_t kSaveVersion = 7;
    static constexpr std::int32_t kPrologueVersion = 4;

    std::int32_t mVersion = kSaveVersion;
    std::int32_t mCoins = 0;
    std::int32_t mKeys = 0;
    std::int32_t mHeart = 0;
    std::int32_t mSpade = 0;
    bool mbGiveCoinsFirstTime = false;
    std::int32_t mPrologueVersion = kPrologueVersion;
    PrologueState mPrologueState = PrologueState::Unplayed;
    std::int32_t mProloguePlayCount = 0;
    // Seconds since the Unix epoch; 0 stands for no redemption yet.
    double mLastFortuneRedeemed = 0;
    // A new record starts with an empty wheel, but the optional can be disengaged later, so check
    // it before use.
    std::optional<DailyWheelData> mDailyWheel = DailyWheelData{};
    bool mbWheelFirstTime = true;
    std::vector<TrinketItem> mTrinkets;
    std::vector<SpecialScene> mSpecialScenes;
    std::vector<PostcardData> mPostcardData;
    std::vector<std::string> mTaleScenes;
    // UTC ticks from which key regeneration is measured, a different unit from
    // mLastFortuneRedeemed.
    std::int64_t mLastKeyUpdate = 0;
    bool mbGiveKeysFirstTime = false;
    std::string mName;
    PronounSet mPronounSet = PronounSet::None;
    // Each entry packs a character and an index into one number, as mBooks does.
    std::vector<std::int32_t> mIllustrations;
    std::vector<std::int32_t> mBooks;
    std::vector<std::uint32_t> mPaidChoices;
    std::int64_t mCloudSaveCounter = 0;
    std::optional<DailyTarotData> mDailyTarot = DailyTarotData{};
    TarotFTUE::FTUE_State mTarotFTUE_State = TarotFTUE::FTUE_State::NotStarted;
    std::optional<BoardGameSaveData> mBoardGame = BoardGameSaveData{};
    bool mbGiveCoinsFirstLink = false;
    Runtime::DateTime mSaveDate = Runtime::DateTime::MinValue;
    Runtime::TimeSpan mPlayTime = Runtime::TimeSpan::Zero;
    Runtime::DateTime mSaleCheckpointTime = Runtime::DateTime::MinValue;
    std::int32_t mSaleStoreProgress = 0;
    std::vector<std::uint32_t> mPaidTales;

    // A new field must be listed here as well as declared, and renaming one changes its JSON name.
    MIRELO_FIELDS(mVersion, mCoins, mKeys, mHeart, mSpade, mbGiveCoinsFirstTime, mPrologueVersion, mPrologueState,
                  mProloguePlayCount, mLastFortuneRedeemed, mDailyWheel, mbWheelFirstTime, mTrinkets, mSpecialScenes,
                  mPostcardData, mTaleScenes, mLastKeyUpdate, mbGiveKeysFirstTime, mName, mPronounSet, mIllustrations,
                  mBooks, mPaidChoices, mCloudSaveCounter, mDailyTarot, mTarotFTUE_State, mBoardGame,
                  mbGiveCoinsFirstLink, mSaveDate, mPlayTime, mSaleCheckpointTime, mSaleStoreProgress, mPaidTales)

    // Copies are deep by construction: every list and nested record is held by value.
    AppSaveFileData() = default;

    // Assigning a fresh record also restores the current version stamps and re-engages the
    // optional sub-records.
    void Reset() { *this = AppSaveFileData{}; }

    // A record written by a newer client: never installed or migrated, so nothing is downgraded.
    bool IsNewerThanClient() const { return mVersion > kSaveVersion; }

    bool Compare(const AppSaveFileData& other, MireloDataSource dataSource) const;
    std::string CompareVerbose(const AppSaveFileData& other, MireloDataSource dataSource) const;

    bool HasTrinket(const TrinketItem& item) const;
    bool HasSpecialScene(const SpecialScene& scene) const;
    bool HasTaleScene(const std::string& name) const;
    bool HasPostcardData(const PostcardData& postcard) const;

    std::string ToString() const;
    void DebugPrintSaveData(std::string& text) const;
};

} // namespace Talvorin
