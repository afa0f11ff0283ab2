/*
 * Owns the live account record and funnels changes to it through methods that keep wallet,
 * collections and timers consistent. Currency changes saturate, show feedback, report analytics
 * and raise OnSaveFileChanged, while most collection changes only edit the record and leave saving
 * to the caller. Key regeneration is computed from a stored tick count whenever UpdateKeys runs,
 * so time away from the game counts too. Lists are searched linearly and checked before insertion
 * to keep entries unique. Overlay, catalogue, events, notifications and save requests are reached
 * through SaveServices, which has to be ready before the methods that use it are called.
 */
#include "save/AppSaveFileManager.h"

#include <algorithm>
#include <limits>

#include "core/analytics/AnalyticsSystem.h"
#include "core/app/PlayerPrefConst.h"
#include "core/localization/LocalizationManager.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/DateTimeExtensions.h"
#include "foundation/Logger.h"
#include "foundation/MathHelpers.h"
#include "foundation/Utils.h"
#include "runtime/Format.h"
#include "runtime/Number.h"
#include "runtime/TextInfo.h"
#include "save/LoadSaveHelpers.h"
#include "save/SaveCompare.h"
#include "save/SaveServices.h"

namespace Talvorin {
namespace {

// Adds in 64 bits and pins the result to the 32-bit range, so a balance stops at its limit instead
// of wrapping: 2147483600 + 100 gives 2147483647. The second operand is 64-bit so that a caller
// can negate the lowest 32-bit value without overflow.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Falls back to the key itself when there is no localization manager, so callers still get some
// text.
std::string CommonText(std::string_view key) {
    if (auto* loc = LocalizationManager::Instance()) {
        return loc->GetText(key);
    }
    return std::string(key);
}

const Runtime::DateTime kEpoch(1970, 1, 1);

} // namespace

// The tuning data is kept by pointer and must outlive the manager. Play time is counted from
// construction until SetData moves the checkpoint.
AppSaveFileManager::AppSaveFileManager(const AppTuningData& tuning)
    : mTuning(&tuning), lastPlayTimeCheck(Utils::GetUtcNow()) {}

AppSaveFileManager::~AppSaveFileManager() = default;

void AppSaveFileManager::ResetCoinDelta() { analytic_coin_delta = 0; }

// Installs a loaded record in place of the live one. A record from a newer client is refused
// before anything is touched, so on false the current state, play clock and coin delta are
// unchanged. Older versions are accepted as they are; no migration happens here.
bool AppSaveFileManager::SetData(AppSaveFileData record, MireloDataSource dataSource) {
    if (record.IsNewerThanClient()) {
        Logger::LogError("AppSaveFileManager::SetData() - refusing a record of version " +
                         std::to_string(record.mVersion) + " (this client writes " + std::to_string(SAVE_VERSION) +
                         ")");
        return false;
    }
    // A cloud record takes over the live fortune time, wheel and key clock, so installing it does
    // not rewind or advance those timers. This has to happen before the move below overwrites the
    // values being kept.
    if (dataSource == MireloDataSource::Cloud) {
        record.mLastFortuneRedeemed = mSaveData.mLastFortuneRedeemed;
        record.mDailyWheel = mSaveData.mDailyWheel;
        record.mLastKeyUpdate = mSaveData.mLastKeyUpdate;
    }
    mSaveData = std::move(record);
    // Restarting the play clock keeps time spent before the install from being added to the new
    // record's mPlayTime.
    lastPlayTimeCheck = Utils::GetUtcNow();
    analytic_coin_delta = 0;
    OnSaveFileChanged.Invoke();
    return true;
}

// Raises no OnSaveFileChanged, unlike Clear, so listeners are not told about the empty record.
void AppSaveFileManager::InitializeEmptySaveFile() {
    mSaveData = AppSaveFileData{};
    analytic_coin_delta = 0;
}

void AppSaveFileManager::Clear() {
    mSaveData.Reset();
    OnSaveFileChanged.Invoke();
}

bool AppSaveFileManager::ExportToFile() const { return LoadSaveHelpers::SaveAppDataToDisk(FullPath(), mSaveData); }

std::string AppSaveFileManager::FullPath() {
    return Engine::Files::PersistentDataPath() + "/" + std::string(SAVEFILENAME);
}

std::string AppSaveFileManager::CurrentPath() { return LoadSaveHelpers::GetCurrentAppSaveDataFileName(FullPath()); }

// ---- wallet

void AppSaveFileManager::AddCoins(std::int32_t amount, std::function<void()> callback) {
    mSaveData.mCoins = SaturatingAdd(mSaveData.mCoins, amount);
    const std::string text = GetVirtualCurrencyString(amount, IAPItemType::Coins);
    SaveServices::Overlay()->ShowFeedbackText(text, IAPItemType::Coins, std::move(callback));
    analytic_coin_delta = SaturatingAdd(analytic_coin_delta, amount);
    AnalyticsSystem::UpdateCoins(mSaveData.mCoins, analytic_coin_delta);
    OnSaveFileChanged.Invoke();
}

// A negative amount spends keys. With clamp set, a gain is cut to the room left below keysMax;
// without it the balance may go above the maximum, as rewards and the starting grant do.
void AppSaveFileManager::AddKeys(std::int32_t amount, bool clamp, std::function<void()> callback) {
    const std::int32_t before = mSaveData.mKeys;
    const bool wereFull = AreKeysFull();
    if (clamp) {
        // With keysMax 10 and 8 keys held, a gain of 5 becomes 2. With 12 held the room is floored
        // at 0, so a surplus is not taken away, and negative amounts pass through unchanged.
        amount = std::min(amount, std::max(0, SaturatingAdd(mTuning->keysMax, -static_cast<std::int64_t>(before))));
    }
    mSaveData.mKeys = SaturatingAdd(before, amount);
    const std::string text = GetVirtualCurrencyString(amount, IAPItemType::Keys);
    SaveServices::Overlay()->ShowFeedbackText(text, IAPItemType::Keys, std::move(callback));
    // The clock is not advanced while keys are full, so it must restart when spending drops below
    // full. Otherwise UpdateKeys would pay for all the time spent full: two hours at a 600 second
    // interval would return 12 keys at once.
    if (wereFull && !AreKeysFull()) {
        mSaveData.mLastKeyUpdate = Utils::GetUtcNow().Ticks();
    }
    // Listeners hear only about a real change; a gain clamped to 0 still shows its feedback text
    // and still reports to analytics.
    if (mSaveData.mKeys != before) {
        OnSaveFileChanged.Invoke();
    }
    AnalyticsSystem::UpdateKeys(mSaveData.mKeys);
}

// Negative amounts already carry their minus sign, so only zero and gains get a plus: 5 shows as
// +5 and -5 as -5. Any type other than Coins gets the second sprite.
std::string AppSaveFileManager::GetVirtualCurrencyString(std::int32_t amount, IAPItemType type) {
    const std::string tag =
        type == IAPItemType::Coins ? "<sprite=\"rewards\" index=4>" : "<sprite=\"rewards\" index=3>";
    return amount >= 0 ? Runtime::Format("{0} +{1}", tag, amount) : Runtime::Format("{0} {1}", tag, amount);
}

// Keys are added without the clamp, so a reward is paid in full even when the player is at the
// maximum. A save is requested for every reward type, including those the switch ignores.
void AppSaveFileManager::GiveRewardItem(const RewardItem& reward) {
    switch (reward.rewardType) {
    case RewardType::Coin: AddCoins(reward.amount); break;
    case RewardType::Key: AddKeys(reward.amount, false); break;
    case RewardType::Trinket: AddTrinket(reward.id, reward.amount); break;
    default: break;
    }
    SaveServices::RequestSaveAppData(true);
}

// The flag lives in the record itself, so the grant happens once per record and becomes available
// again after a reset.
void AppSaveFileManager::FirstTimeGivePlayerCoins() {
    if (!mSaveData.mbGiveCoinsFirstTime) {
        AddCoins(mTuning->InitPlayerCoinAmt);
        mSaveData.mbGiveCoinsFirstTime = true;
    }
}

void AppSaveFileManager::FirstTimeGivePlayerKeys() {
    if (!mSaveData.mbGiveKeysFirstTime) {
        AddKeys(mTuning->keysStartCount, false);
        mSaveData.mbGiveKeysFirstTime = true;
    }
}

// Returns true only on the call that pays out, which is also the only one that requests a save.
bool AppSaveFileManager::FirstTimeLinkAccountGivePlayerCoins() {
    if (mSaveData.mbGiveCoinsFirstLink) {
        return false;
    }
    AddCoins(mTuning->LinkAccountCoinAmt);
    mSaveData.mbGiveCoinsFirstLink = true;
    SaveServices::RequestSaveAppData(false);
    return true;
}

// Grants keys for whole elapsed intervals, or refreshes the countdown when none has passed. It
// needs repeated calls to keep the overlay text moving.
void AppSaveFileManager::UpdateKeys() {
    auto& overlay = SaveServices::Overlay().Get();
    // During the event the overlay shows the event's remaining time and nothing regenerates. The
    // key clock is left alone, so this time still counts towards the next grant.
    if (auto& events = SaveServices::SpecialEvents().Get(); events.IsEventActive(SpecialEventTypes::InfiniteKeys)) {
        overlay.UpdateKeyTimer(events.GetRemainingTime(SpecialEventTypes::InfiniteKeys));
        return;
    }
    if (AreKeysFull()) {
        overlay.UpdateKeyTimer("");
        return;
    }
    const std::int64_t intervalTicks =
        static_cast<std::int64_t>(mTuning->keysInterval) * Runtime::TimeSpan::TicksPerSecond;
    if (intervalTicks <= 0) {
        return; // no regeneration without an interval
    }
    // A reference read from outside may hold any number; within the calendar the difference
    // below cannot overflow.
    const std::int64_t now = Utils::GetUtcNow().Ticks();
    const std::int64_t reference = std::clamp<std::int64_t>(mSaveData.mLastKeyUpdate, 0, Runtime::DateTime::MaxTicks);
    const std::int64_t elapsed = now - reference;
    // A reference lying in the future makes elapsed negative, so no key is granted and the
    // countdown is longer than one interval.
    if (elapsed >= intervalTicks) {
        const std::int64_t n = elapsed / intervalTicks;
        // The cap comes before the cast because a reference of 0 with a short interval can yield
        // more intervals than 32 bits hold. AddKeys then clamps the gain to keysMax.
        AddKeys(static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max())), true);
        // Keeps the unfinished part of an interval. With a 600 second interval and 1500 seconds
        // elapsed, two keys are granted and the reference becomes 300 seconds ago, leaving 300
        // seconds until the next one.
        mSaveData.mLastKeyUpdate = now - elapsed % intervalTicks;
        SaveServices::RequestSaveAppData(false);
        OnKeyGiven.Invoke();
        return;
    }
    overlay.UpdateKeyTimer(KeyCountdown(intervalTicks - elapsed));
}

// Splits ticks into hours, minutes and seconds by integer division, dropping any partial second:
// 3725 seconds gives 1:02:05. Hours are not wrapped at 24.
std::string AppSaveFileManager::KeyCountdown(std::int64_t remainingTicks) {
    return Runtime::Format("{0:0}:{1:00}:{2:00}", remainingTicks / Runtime::TimeSpan::TicksPerHour,
                           (remainingTicks / Runtime::TimeSpan::TicksPerMinute) % 60,
                           (remainingTicks / Runtime::TimeSpan::TicksPerSecond) % 60);
}

// Read-only counterpart of UpdateKeys: it grants nothing and ignores the infinite keys event. An
// interval that is already over reads as zero until UpdateKeys pays it, and the text is empty when
// keys are full or there is no interval.
std::string AppSaveFileManager::KeyTimerText() const {
    const std::int64_t intervalTicks =
        static_cast<std::int64_t>(mTuning->keysInterval) * Runtime::TimeSpan::TicksPerSecond;
    if (AreKeysFull() || intervalTicks <= 0)
        return {};
    const std::int64_t reference = std::clamp<std::int64_t>(mSaveData.mLastKeyUpdate, 0, Runtime::DateTime::MaxTicks);
    const std::int64_t elapsed = Utils::GetUtcNow().Ticks() - reference;
    return KeyCountdown(std::max<std::int64_t>(0, intervalTicks - elapsed));
}

void AppSaveFileManager::ScheduleKeyNotification() {
    const std::int64_t missing = static_cast<std::int64_t>(mTuning->keysMax) - mSaveData.mKeys;
    if (missing <= 0) {
        return;
    }
    // Flooring at 1 keeps the division below valid when the tuning value is zero or negative.
    const std::int64_t perInterval = std::max(1, mTuning->keysPerInterval);
    // Rounds up to whole intervals: 7 missing keys at 2 per interval give 3 plus 1 for the
    // remainder, so 4.
    const std::int64_t intervals = missing / perInterval + (missing % perInterval != 0 ? 1 : 0);
    const std::int64_t now = Utils::GetUtcNow().Ticks();
    const std::int64_t reference = std::clamp<std::int64_t>(mSaveData.mLastKeyUpdate, 0, Runtime::DateTime::MaxTicks);
    // Time already spent in the current interval is subtracted and one second is added. Four
    // intervals of 600 seconds, started 100 seconds ago, give a delay of 2301 seconds.
    const std::int64_t delayTicks = intervals * mTuning->keysInterval * Runtime::TimeSpan::TicksPerSecond -
                                    (now - reference) + Runtime::TimeSpan::TicksPerSecond;
    SaveServices::NotificationManager()->SendNotification(
        Runtime::TimeSpan::FromTicks(delayTicks), CommonText("keys.notificationtitle"), CommonText("keys.tickermsg"),
        CommonText("keys.notificationmsg"));
}

// ---- profile

void AppSaveFileManager::SetPlayerName(std::string name) {
    mSaveData.mName = std::move(name);
    AnalyticsSystem::UpdateUserPropertiesFromSaveData(mSaveData.mName, mSaveData.mPronounSet);
}

void AppSaveFileManager::SetPronounSet(Talvorin::PronounSet pronouns) {
    mSaveData.mPronounSet = pronouns;
    AnalyticsSystem::UpdateUserPropertiesFromSaveData(mSaveData.mName, mSaveData.mPronounSet);
}

// The pronoun set is passed as its enum number, so renumbering PronounSet changes what flowcharts
// see.
void AppSaveFileManager::SetFlowchartVariables(IFlowchartVariables& flowchart) const {
    flowchart.SetStringVariable(SaveFileData::kNameVariableName, mSaveData.mName);
    flowchart.SetIntegerVariable(SaveFileData::kPronounVariableName, static_cast<std::int32_t>(mSaveData.mPronounSet));
}

// Reads 0 when there is no tarot record instead of creating one, which GetDailyTarotData does.
std::int64_t AppSaveFileManager::LastTarotRedeemed() const {
    return mSaveData.mDailyTarot ? mSaveData.mDailyTarot->mLastCheckInTimestamp : 0;
}

// Creates the sub-record on first use, so the call can modify the save. The reference points into
// the live record and should not be held across SetData or Clear; GetBoardGameSaveData works the
// same way.
DailyTarotData& AppSaveFileManager::GetDailyTarotData() {
    if (!mSaveData.mDailyTarot) {
        mSaveData.mDailyTarot.emplace();
    }
    return *mSaveData.mDailyTarot;
}

BoardGameSaveData& AppSaveFileManager::GetBoardGameSaveData() {
    if (!mSaveData.mBoardGame) {
        mSaveData.mBoardGame.emplace();
    }
    return *mSaveData.mBoardGame;
}

// ---- daily wheel and time stamps

void AppSaveFileManager::SetDailyWheelName(std::string id) {
    if (!mSaveData.mDailyWheel) {
        mSaveData.mDailyWheel.emplace();
    }
    mSaveData.mDailyWheel->mWheelId = std::move(id);
}

void AppSaveFileManager::SetDailyWheelPrizes(std::vector<std::string> prizes) {
    if (!mSaveData.mDailyWheel) {
        mSaveData.mDailyWheel.emplace();
    }
    mSaveData.mDailyWheel->SetDailyPrizes(std::move(prizes));
}

void AppSaveFileManager::SetDailyWheelRandomSliceIndex(std::int32_t index) {
    if (!mSaveData.mDailyWheel) {
        mSaveData.mDailyWheel.emplace();
    }
    mSaveData.mDailyWheel->mSliceIndex = index;
}

void AppSaveFileManager::SetFirstTimeWheelComplete(bool flag) {
    mSaveData.mbWheelFirstTime = flag;
    if (flag) {
        mSaveData.mDailyWheel.reset();
        mSaveData.mLastFortuneRedeemed = 0;
        SaveServices::RequestSaveAppData(false);
    }
}

void AppSaveFileManager::SetFortuneRedeemed() {
    mSaveData.mLastFortuneRedeemed = GetCurrentTimeStamp().TotalSeconds();
    OnSaveFileChanged.Invoke();
}

// With a stored time of 0 this is the whole span since 1970, so a player who has not redeemed
// looks long overdue. The result is negative if the device clock is behind the stored time.
double AppSaveFileManager::GetDailyFortuneTimePassed() const {
    return GetCurrentTimeStamp().TotalSeconds() - mSaveData.mLastFortuneRedeemed;
}

Runtime::DateTime AppSaveFileManager::GetFortuneLastRedeemedDateTimeUTC() const {
    return EpochTimeStampToDate(mSaveData.mLastFortuneRedeemed);
}

Runtime::TimeSpan AppSaveFileManager::GetCurrentTimeStamp() {
    return DateTimeExtensions::TimeSince(Utils::GetUtcNow(), Runtime::DateTime::UnixEpoch);
}

// Measures local wall-clock time from the epoch, so the value differs from GetCurrentTimeStamp by
// the local UTC offset and the two must not be compared.
Runtime::TimeSpan AppSaveFileManager::GetLocalTimeStamp() {
    return Runtime::DateTime(Utils::GetLocalNow().Ticks()) - kEpoch;
}

// Finds the latest daily refresh that is not after the current local time. With an offset of 14400
// seconds the refresh is at 04:00: at 05:00 it is today's, while at 03:00 it is still ahead, so
// yesterday's is returned.
Runtime::TimeSpan AppSaveFileManager::GetLocalTodayTimeStampAdjusted(double offsetSeconds) {
    const Runtime::DateTime now(Utils::GetLocalNow().Ticks());
    Runtime::DateTime refresh = now.Date().AddSeconds(offsetSeconds);
    if (now < refresh) {
        refresh = refresh.AddDays(-1);
    }
    return refresh - kEpoch;
}

Runtime::DateTime AppSaveFileManager::EpochTimeStampToDate(double seconds) { return kEpoch.AddSeconds(seconds); }

Runtime::DateTime AppSaveFileManager::EpochTimeStampToDate(Runtime::TimeSpan duration) {
    return kEpoch.AddSeconds(duration.TotalSeconds());
}

void AppSaveFileManager::AddReading(TarotCharacters character, ReadingType type, std::int32_t amount) {
    GetDailyTarotData().AddFreeReading(character, type, amount);
}

// ---- play time

Runtime::TimeSpan AppSaveFileManager::GetElaspedTimePlayed() {
    const Runtime::DateTime now = Utils::GetUtcNow();
    const Runtime::TimeSpan elapsed = now - lastPlayTimeCheck;
    lastPlayTimeCheck = now;
    return elapsed;
}

Runtime::TimeSpan AppSaveFileManager::UpdateTotalTimePlayed() {
    mSaveData.mPlayTime = mSaveData.mPlayTime + GetElaspedTimePlayed();
    return mSaveData.mPlayTime;
}

// Reads the total from the player preferences, not from the record, and treats missing or
// unparsable text as 0.
double AppSaveFileManager::GetLocalTotalTimePlayed_DEPRECATED() {
    const std::string text = Engine::PlayerPrefs::GetString(PlayerPrefConst::PREF_TOTALTIMEPLAYED, "");
    double value = 0;
    if (text.empty() || !Runtime::Number::TryParse(text, value)) {
        return 0;
    }
    return value;
}

// ---- collections

void AppSaveFileManager::AddTrinket(const std::string& name, std::int32_t amount) {
    for (auto& item : mSaveData.mTrinkets) {
        if (item.mTrinketName == name) {
            item.mAmount = SaturatingAdd(item.mAmount, amount);
            return;
        }
    }
    // Taking away a trinket that was never held must not create an entry, or it would count as
    // seen.
    if (amount > 0) {
        mSaveData.mTrinkets.emplace_back(name, amount);
    }
}

std::int32_t AppSaveFileManager::GetTrinketCount(const std::string& name) const {
    for (const auto& item : mSaveData.mTrinkets) {
        if (item.mTrinketName == name) {
            return item.mAmount;
        }
    }
    return 0;
}

bool AppSaveFileManager::IsTrinketSeen(const std::string& name) const {
    return std::any_of(mSaveData.mTrinkets.begin(), mSaveData.mTrinkets.end(),
                       [&](const TrinketItem& item) { return item.mTrinketName == name; });
}

std::int32_t AppSaveFileManager::GetTotalTrinkets() const {
    std::int32_t total = 0;
    for (const auto& item : mSaveData.mTrinkets) {
        total = SaturatingAdd(total, item.mAmount);
    }
    return total;
}

// Counts distinct trinkets currently held; entries that have dropped to zero are seen but not
// counted here.
std::int32_t AppSaveFileManager::GetTrinketsUnlocked() const {
    return static_cast<std::int32_t>(std::count_if(mSaveData.mTrinkets.begin(), mSaveData.mTrinkets.end(),
                                                   [](const TrinketItem& item) { return item.mAmount > 0; }));
}

// Returns the existing entry unchanged if there is one, so a repeated unlock does not mark a
// viewed scene as new. The reference points into the vector, and a later unlock may reallocate it.
SpecialScene& AppSaveFileManager::UnlockSpecialScene(const std::string& name) {
    if (auto* scene = GetSpecialScene(name)) {
        return *scene;
    }
    return mSaveData.mSpecialScenes.emplace_back(name, true);
}

void AppSaveFileManager::SetSpecialSceneViewed(const std::string& name) {
    for (auto& scene : mSaveData.mSpecialScenes) {
        if (scene.mSceneName == name) {
            scene.mNew = false;
        }
    }
}

// A scene that has not been unlocked counts as not viewed.
bool AppSaveFileManager::IsSpecialSceneViewed(const std::string& name) const {
    for (const auto& scene : mSaveData.mSpecialScenes) {
        if (scene.mSceneName == name) {
            return !scene.mNew;
        }
    }
    return false;
}

SpecialScene* AppSaveFileManager::GetSpecialScene(const std::string& name) {
    for (auto& scene : mSaveData.mSpecialScenes) {
        if (scene.mSceneName == name) {
            return &scene;
        }
    }
    return nullptr;
}

// Gives the index of the next scene to unlock, or nothing while the latest one is still unviewed.
// Scenes unlock in order, so the list size is that index: with 3 unlocked and the last viewed the
// answer is 3, provided the catalogue has more than 3.
std::optional<std::size_t> AppSaveFileManager::GetTargetSpecialSceneData() const {
    const auto& scenes = mSaveData.mSpecialScenes;
    if (!scenes.empty() && scenes.back().mNew) {
        return std::nullopt;
    }
    const std::size_t index = scenes.size();
    if (index >= SaveServices::Catalogue()->GetSpecialSceneUnlockCount()) {
        return std::nullopt;
    }
    return index;
}

// Getting the same card again does not raise its count; it only restores a spent card to 1 and
// marks it GotAgain. A card not seen before is stored exactly as passed in.
void AppSaveFileManager::AddPostcard(const PostcardData& postcard) {
    if (auto* existing = GetPostcard(postcard.mCharacter, postcard.mPlace)) {
        if (existing->mAmount <= 0) {
            existing->mAmount = 1;
        }
        existing->mbNew = PostcardData::PostCardState::GotAgain;
        return;
    }
    mSaveData.mPostcardData.push_back(postcard);
}

bool AppSaveFileManager::HasSeenPostcard(BoardGameCharacter character, BoardGameNodePlace place) const {
    return std::any_of(mSaveData.mPostcardData.begin(), mSaveData.mPostcardData.end(),
                       [&](const PostcardData& p) { return p.Is(character, place); });
}

bool AppSaveFileManager::HasPostcard(BoardGameCharacter character, BoardGameNodePlace place) const {
    return std::any_of(mSaveData.mPostcardData.begin(), mSaveData.mPostcardData.end(),
                       [&](const PostcardData& p) { return p.Is(character, place) && p.mAmount > 0; });
}

PostcardData* AppSaveFileManager::GetPostcard(BoardGameCharacter character, BoardGameNodePlace place) {
    for (auto& p : mSaveData.mPostcardData) {
        if (p.Is(character, place)) {
            return &p;
        }
    }
    return nullptr;
}

// Lowers the count but keeps the entry, so HasSeenPostcard stays true while HasPostcard turns
// false at zero. The result tells whether an entry exists, so it is also true for a card already
// at zero.
bool AppSaveFileManager::RemovePostcard(BoardGameCharacter character, BoardGameNodePlace place) {
    auto* p = GetPostcard(character, place);
    if (!p) {
        return false;
    }
    p->mAmount = std::max(0, p->mAmount - 1);
    return true;
}

bool AppSaveFileManager::IsTaleRead(const std::string& sceneName) const {
    return SaveCompare::Contains(mSaveData.mTaleScenes, sceneName);
}

void AppSaveFileManager::TaleMarkAsRead(const std::string& sceneName) {
    if (!IsTaleRead(sceneName)) {
        mSaveData.mTaleScenes.push_back(sceneName);
    }
}

// A character with no tale scenes in the catalogue has nothing unread.
bool AppSaveFileManager::AreUnreadTalesScenes(Characters character) const {
    for (const auto& scene : SaveServices::Catalogue()->GetRouteTaleScenes(character)) {
        if (!IsTaleRead(scene)) {
            return true;
        }
    }
    return false;
}

bool AppSaveFileManager::AnyUnreadTalesScene() const {
    // Walks the character values 1 to 6 by number; a character outside that range is not checked
    // unless the bounds change.
    for (int c = 1; c <= 6; ++c) {
        if (AreUnreadTalesScenes(static_cast<Characters>(c))) {
            return true;
        }
    }
    return false;
}

// Packs character and index into one stored number, so renumbering Characters would detach
// existing saves from their unlocks. Returns false for a duplicate.
bool AppSaveFileManager::AddIllustrationKey(Characters character, std::int32_t index) {
    const std::int32_t key = MathHelpers::PairUnsigned(static_cast<std::int32_t>(character), index);
    if (SaveCompare::Contains(mSaveData.mIllustrations, key)) {
        return false;
    }
    mSaveData.mIllustrations.push_back(key);
    return true;
}

// Only a new unlock requests a save, but the achievement report and the event record run on every
// call, repeats included.
void AppSaveFileManager::UnlockIllustration(Characters character, std::int32_t index, std::string_view view) {
    if (AddIllustrationKey(character, index)) {
        SaveServices::RequestSaveAppData(false);
    }
    auto& catalogue = SaveServices::Catalogue().Get();
    catalogue.ReportIllustrationAchievement();
    catalogue.RecordIllustrationEvent(character, index, view);
}

bool AppSaveFileManager::IsIllustrationUnlocked(Characters character, std::int32_t index) const {
    return SaveCompare::Contains(mSaveData.mIllustrations,
                                 MathHelpers::PairUnsigned(static_cast<std::int32_t>(character), index));
}

void AppSaveFileManager::SetBookOwned(Characters character, std::int32_t bookIndex) {
    const std::int32_t key = MathHelpers::PairUnsigned(static_cast<std::int32_t>(character), bookIndex);
    if (!SaveCompare::Contains(mSaveData.mBooks, key)) {
        mSaveData.mBooks.push_back(key);
    }
}

void AppSaveFileManager::SetAllBooksOwned(Characters character) {
    for (auto book : SaveServices::Catalogue()->GetRouteBookIndices(character)) {
        SetBookOwned(character, book);
    }
}

// Grants every book of three routes plus the remapped prologue choices. Duplicates are skipped on
// the way, so calling it again is harmless; it requests no save.
void AppSaveFileManager::SetMirelo1BooksOwned() {
    SetAllBooksOwned(Characters::Kesh);
    SetAllBooksOwned(Characters::Vilme);
    SetAllBooksOwned(Characters::Corvan);
    UnlockProloguePaidChoices();
}

bool AppSaveFileManager::IsBookOwned(Characters character, std::int32_t bookIndex) const {
    return SaveCompare::Contains(mSaveData.mBooks,
                                 MathHelpers::PairUnsigned(static_cast<std::int32_t>(character), bookIndex));
}

// Hashes the scene name followed by the lower-cased character name, so Intro for Kesh hashes
// Introkesh. The scene name keeps its case, and renaming a scene or an enum entry would lose
// ownership already saved.
std::uint32_t AppSaveFileManager::GetTaleHash(Characters character, std::string_view sceneName) {
    return Utils::FNV1Hash32(std::string(sceneName) + Runtime::TextInfo::ToLower(Runtime::EnumToString(character)));
}

void AppSaveFileManager::SetTaleOwned(std::uint32_t hash) {
    if (!IsTaleOwned(hash)) {
        mSaveData.mPaidTales.push_back(hash);
    }
}

// A price of zero or less means the tale is free, and the hash is not even computed.
bool AppSaveFileManager::IsTaleOwned(std::int32_t talePrice, Characters routeCharacter,
                                     std::string_view sceneName) const {
    return talePrice <= 0 || IsTaleOwned(GetTaleHash(routeCharacter, sceneName));
}

bool AppSaveFileManager::IsTaleOwned(std::uint32_t hash) const {
    return SaveCompare::Contains(mSaveData.mPaidTales, hash);
}

// Joins the two names with an underscore, so flowchart A and block B give A_B. The hash of this
// text is what gets saved, so the format must not change.
std::string AppSaveFileManager::GetPaidChoiceName(std::string_view flowchartName, std::string_view blockName) {
    return std::string(flowchartName) + "_" + std::string(blockName);
}

std::uint32_t AppSaveFileManager::GetPaidChoiceHash(std::string_view flowchartName, std::string_view blockName) {
    return Utils::FNV1Hash32(GetPaidChoiceName(flowchartName, blockName));
}

// Returns false when the choice is already owned, including through a remapped hash, so a caller
// can tell a new purchase from a repeat.
bool AppSaveFileManager::AddPaidChoiceChecked(std::uint32_t hash) {
    if (IsPaidChoiceOwned(hash)) {
        return false;
    }
    mSaveData.mPaidChoices.push_back(hash);
    return true;
}

// Looks for the hash itself, then for the one it was remapped from, so a purchase saved under the
// former hash still counts. Only one remap step is followed.
bool AppSaveFileManager::IsPaidChoiceOwned(std::uint32_t hash) const {
    if (SaveCompare::Contains(mSaveData.mPaidChoices, hash)) {
        return true;
    }
    const auto* remap = mTuning->GetJuicyChoiceRemappedFrom(hash);
    return remap && SaveCompare::Contains(mSaveData.mPaidChoices, remap->from);
}

void AppSaveFileManager::UnlockProloguePaidChoices() {
    // Held in the list itself: a player holding only the old hash gets the new one added.
    for (const auto& remap : mTuning->juicyChoiceRemapper) {
        if (!SaveCompare::Contains(mSaveData.mPaidChoices, remap.to)) {
            mSaveData.mPaidChoices.push_back(remap.to);
        }
    }
}

} // namespace Talvorin
