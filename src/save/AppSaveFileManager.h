/*
 * Wraps a single AppSaveFileData, held by value, in accessors and named operations, with the
 * limits for them read from an AppTuningData that is only pointed at. The setters and clears
 * written out here change the record and stop there: they raise no event, so a caller who wants
 * listeners to know must call OnChanged afterwards. Several accessors return references to the
 * record's own containers, and changes made through those are just as silent. The tuning must be
 * in place and alive whenever a limit is read. The coin delta and the play time check sit beside
 * the record, so resetting the record does not reach them.
 */
#pragma once
// Owner of the app record for the whole run and the one way the game reads and changes it:
// the wallet with its banners and analytics, first-time grants, key regeneration and its
// keys-full notification, the collections, the profile and play time. Never uploads by itself
// except where noted; callers request uploads.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/AppTuningData.h"
#include "core/app/Characters.h"
#include "core/seams/IWalletCoinDelta.h"
#include "engine/core/Delegate.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "save/AppSaveFileData.h"
#include "save/IAPItemType.h"
#include "save/IFlowchartVariables.h"
#include "save/MireloDataSource.h"
#include "save/RewardItem.h"

namespace Talvorin {

class AppSaveFileManager : public IWalletCoinDelta {
public:
    // Both version numbers are taken from the record type, so they are kept in one place and
    // cannot drift apart from it.
    static constexpr std::int32_t SAVE_VERSION = AppSaveFileData::kSaveVersion;
    static constexpr std::int32_t PROLOGUE_VERSION = AppSaveFileData::kPrologueVersion;
    static constexpr std::string_view SAVEFILENAME = "MireloAppSave.bin";

    explicit AppSaveFileManager(const AppTuningData& tuning);
    ~AppSaveFileManager() override;
    // A copy would carry its own record and its own coin delta, and changes made on one would be
    // lost to the other, so copying is ruled out.
    AppSaveFileManager(const AppSaveFileManager&) = delete;
    AppSaveFileManager& operator=(const AppSaveFileManager&) = delete;

    // Analytics clears the running coin delta after every event (the composition root installs
    // the wallet as AnalyticsSystem::CoinDelta()).
    void ResetCoinDelta() override;

    Engine::Event<> OnSaveFileChanged;
    Engine::Event<> OnKeyGiven;

    // Record and events.
    AppSaveFileData& SaveData() { return mSaveData; }
    // Gives a const manager read access only. The non-const overload above returns the live
    // record, where a write takes effect at once and raises no event.
    const AppSaveFileData& SaveData() const { return mSaveData; }
    // Refuses (false, logged, current record kept) a record written by a newer client.
    bool SetData(AppSaveFileData record, MireloDataSource dataSource);
    void InitializeEmptySaveFile();
    void Clear();
    // Resets the record in place: analytic_coin_delta and lastPlayTimeCheck keep their values, and
    // listeners hear nothing until OnChanged is called.
    void Reset() { mSaveData.Reset(); }
    void OnChanged() { OnSaveFileChanged.Invoke(); }
    // Raises the same event as OnChanged, with no argument, so a listener cannot tell the two
    // calls apart.
    void RetireSaveFile() { OnSaveFileChanged.Invoke(); }
    bool ExportToFile() const;
    static std::string FullPath();
    static std::string CurrentPath();
    const AppTuningData& Tuning() const { return *mTuning; }
    // Only the address is kept, so the tuning object must outlive its use here. A temporary would
    // bind to the parameter and leave mTuning dangling once the call ends.
    void SetTuning(const AppTuningData& tuning) { mTuning = &tuning; }

    // Wallet.
    std::int32_t Coins() const { return mSaveData.mCoins; }
    std::int32_t Keys() const { return mSaveData.mKeys; }
    // A callback left out arrives as an empty std::function, which throws std::bad_function_call
    // when invoked, so it has to be tested before use. The same goes for AddKeys.
    void AddCoins(std::int32_t amount, std::function<void()> callback = {});
    void AddKeys(std::int32_t amount, bool clamp, std::function<void()> callback = {});
    // Uses >= so that a balance above the limit also counts as full, as can happen when SetTuning
    // brings in a lower keysMax. With a keysMax of 5, both 5 and 7 keys are full and 4 are not.
    bool AreKeysFull() const { return mSaveData.mKeys >= mTuning->keysMax; }
    static std::string GetVirtualCurrencyString(std::int32_t amount, IAPItemType type);
    void GiveRewardItem(const RewardItem& reward);
    void FirstTimeGivePlayerCoins();
    void FirstTimeGivePlayerKeys();
    bool FirstTimeLinkAccountGivePlayerCoins();
    void UpdateKeys();
    // The countdown to the next key ("H:MM:SS"); empty when the keys are full.
    std::string KeyTimerText() const;
    // Being static, it has no record or tuning to look at: the remaining wait must be worked out
    // beforehand and passed in ticks, not seconds.
    static std::string KeyCountdown(std::int64_t remainingTicks);
    void ScheduleKeyNotification();
    // Kept outside mSaveData, so it is not part of the saved record and starts at zero with each
    // new manager.
    std::int32_t analytic_coin_delta = 0;

    // Profile and prologue.
    const std::string& PlayerName() const { return mSaveData.mName; }
    void SetPlayerName(std::string name);
    // The return type needs its namespace because inside this class the plain name PronounSet
    // means this method. PrologueState below is qualified for the same reason.
    Talvorin::PronounSet PronounSet() const { return mSaveData.mPronounSet; }
    void SetPronounSet(Talvorin::PronounSet pronouns);
    void SetFlowchartVariables(IFlowchartVariables& flowchart) const;
    std::int32_t PrologueVersion() const { return mSaveData.mPrologueVersion; }
    // Stores the value as given, without comparing it with PROLOGUE_VERSION or with the value
    // already held.
    void SetPrologueVersion(std::int32_t v) { mSaveData.mPrologueVersion = v; }
    Talvorin::PrologueState PrologueState() const { return mSaveData.mPrologueState; }
    void SetPrologueState(Talvorin::PrologueState s) { mSaveData.mPrologueState = s; }
    std::int32_t ProloguePlayCount() const { return mSaveData.mProloguePlayCount; }
    void SetProloguePlayCount(std::int32_t n) { mSaveData.mProloguePlayCount = n; }
    bool GiveCoinFirstTime() const { return mSaveData.mbGiveCoinsFirstTime; }
    void SetGiveCoinFirstTime(bool b) { mSaveData.mbGiveCoinsFirstTime = b; }
    bool WheelFirstTime() const { return mSaveData.mbWheelFirstTime; }
    void SetWheelFirstTime(bool b) { mSaveData.mbWheelFirstTime = b; }
    TarotFTUE::FTUE_State TarotFTUE_State() const { return mSaveData.mTarotFTUE_State; }
    void SetTarotFTUE_State(TarotFTUE::FTUE_State s) { mSaveData.mTarotFTUE_State = s; }
    double LastFortuneRedeemed() const { return mSaveData.mLastFortuneRedeemed; }
    std::int64_t LastTarotRedeemed() const;

    // This and the next accessors return the record's own vectors. Adding or removing elements can
    // move the storage, so do not keep element references, pointers or iterators across such a
    // change.
    std::vector<TrinketItem>& Trinkets() { return mSaveData.mTrinkets; }
    std::vector<SpecialScene>& SpecialScenes() { return mSaveData.mSpecialScenes; }
    std::vector<std::string>& TaleScenes() { return mSaveData.mTaleScenes; }
    std::vector<PostcardData>& Postcards() { return mSaveData.mPostcardData; }
    // The optional may be empty, so test it before reading. As it is returned by reference, a
    // caller can also fill or clear it in place.
    std::optional<DailyWheelData>& DailyWheel() { return mSaveData.mDailyWheel; }
    DailyTarotData& GetDailyTarotData();
    // BoardGameDailyPlays::Refill writes the new play count and stamp straight through this
    // reference, so returning a copy here would lose the refill.
    BoardGameSaveData& GetBoardGameSaveData();

    // Daily wheel and time stamps.
    void SetDailyWheelName(std::string id);
    void SetDailyWheelPrizes(std::vector<std::string> prizes);
    void SetDailyWheelRandomSliceIndex(std::int32_t index);
    void SetFirstTimeWheelComplete(bool flag);
    void SetFortuneRedeemed();
    double GetDailyFortuneTimePassed() const;
    Runtime::DateTime GetFortuneLastRedeemedDateTimeUTC() const;
    static Runtime::TimeSpan GetCurrentTimeStamp();
    static Runtime::TimeSpan GetLocalTimeStamp();
    static Runtime::TimeSpan GetLocalTodayTimeStampAdjusted(double offsetSeconds);
    static Runtime::DateTime EpochTimeStampToDate(double seconds);
    // A bare number always selects the double overload above and is read as seconds. A tick count
    // must be wrapped in a TimeSpan to land here.
    static Runtime::DateTime EpochTimeStampToDate(Runtime::TimeSpan duration);
    void AddReading(TarotCharacters character, ReadingType type, std::int32_t amount);

    // Play time.
    Runtime::TimeSpan GetElaspedTimePlayed();
    Runtime::TimeSpan UpdateTotalTimePlayed();
    static double GetLocalTotalTimePlayed_DEPRECATED();

    // Collections.
    void AddTrinket(const std::string& name, std::int32_t amount);
    // Expects a positive amount: removing 3 becomes adding -3, while a negative amount would turn
    // into an addition.
    void RemoveTrinket(const std::string& name, std::int32_t amount) { AddTrinket(name, -amount); }
    std::int32_t GetTrinketCount(const std::string& name) const;
    bool IsTrinketSeen(const std::string& name) const;
    std::int32_t GetTotalTrinkets() const;
    std::int32_t GetTrinketsUnlocked() const;
    void ClearAllTrinkets() { mSaveData.mTrinkets.clear(); }

    SpecialScene& UnlockSpecialScene(const std::string& name);
    void SetSpecialSceneViewed(const std::string& name);
    bool IsSpecialSceneViewed(const std::string& name) const;
    SpecialScene* GetSpecialScene(const std::string& name);
    // Index of the next entry of the catalogue's unlock list, none when nothing is due.
    std::optional<std::size_t> GetTargetSpecialSceneData() const;

    void AddPostcard(const PostcardData& postcard);
    bool HasSeenPostcard(BoardGameCharacter character, BoardGameNodePlace place) const;
    bool HasPostcard(BoardGameCharacter character, BoardGameNodePlace place) const;
    bool HasPostcard(const Postcard& postcard) const { return HasPostcard(postcard.character, postcard.place); }
    PostcardData* GetPostcard(BoardGameCharacter character, BoardGameNodePlace place);
    // Shares the lookup of the non-const overload instead of repeating it. The cast holds only as
    // long as that overload changes nothing, because it now also runs on const managers; the const
    // return type restores the protection for the caller.
    const PostcardData* GetPostcard(BoardGameCharacter character, BoardGameNodePlace place) const {
        return const_cast<AppSaveFileManager*>(this)->GetPostcard(character, place);
    }
    PostcardData* GetPostcard(const Postcard& postcard) { return GetPostcard(postcard.character, postcard.place); }
    bool RemovePostcard(BoardGameCharacter character, BoardGameNodePlace place);
    // Destroys the stored postcards, so a pointer into the vector obtained earlier must not be
    // used after this.
    void RemoveAllPostcards() { mSaveData.mPostcardData.clear(); }

    bool IsTaleRead(const std::string& sceneName) const;
    void TaleMarkAsRead(const std::string& sceneName);
    bool AreUnreadTalesScenes(Characters character) const;
    bool AnyUnreadTalesScene() const;

    void UnlockIllustration(Characters character, std::int32_t index, std::string_view view);
    bool IsIllustrationUnlocked(Characters character, std::int32_t index) const;
    void SetBookOwned(Characters character, std::int32_t bookIndex);
    void SetAllBooksOwned(Characters character);
    void SetMirelo1BooksOwned();
    bool IsBookOwned(Characters character, std::int32_t bookIndex) const;

    static std::uint32_t GetTaleHash(Characters character, std::string_view sceneName);
    // Both forms of SetTaleOwned end in the hash overload, so the name form only saves the caller
    // from computing the hash.
    void SetTaleOwned(Characters character, std::string_view sceneName) {
        SetTaleOwned(GetTaleHash(character, sceneName));
    }
    void SetTaleOwned(std::uint32_t hash);
    bool IsTaleOwned(std::int32_t talePrice, Characters routeCharacter, std::string_view sceneName) const;
    bool IsTaleOwned(std::uint32_t hash) const;

    // "<flowchart object>_<block>" of the block that holds a priced menu command.
    static std::string GetPaidChoiceName(std::string_view flowchartName, std::string_view blockName);
    static std::uint32_t GetPaidChoiceHash(std::string_view flowchartName, std::string_view blockName);
    // Appends without looking for the hash first, so adding the same one twice leaves two entries.
    // A caller who needs one entry per hash has to check beforehand.
    void AddPaidChoice(std::uint32_t hash) { mSaveData.mPaidChoices.push_back(hash); }
    bool AddPaidChoiceChecked(std::uint32_t hash);
    bool IsPaidChoiceOwned(std::uint32_t hash) const;
    void UnlockProloguePaidChoices();

    // Adds the pair when absent; true when it was added (the migration shares this).
    bool AddIllustrationKey(Characters character, std::int32_t index);

private:
    // A pointer rather than a reference so that SetTuning can switch it. Tuning and AreKeysFull
    // dereference it untested, so it must never be null.
    const AppTuningData* mTuning;
    AppSaveFileData mSaveData;
    Runtime::DateTime lastPlayTimeCheck;
};

} // namespace Talvorin
