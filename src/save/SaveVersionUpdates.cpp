/*
 * Brings older app and story records up to the current version and carries player preferences over
 * into them. Each version update checks the stored version, applies its changes and stamps the new
 * version last, returning false when there was nothing to do. Slot 0 of the story record serves as
 * the prologue, and the steps that use it are skipped when there are no slots. The prologue checks
 * compare the app record with figures from the save catalogue.
 */
#include "save/SaveVersionUpdates.h"

#include <array>

#include "core/app/PlayerPrefConst.h"
#include "engine/io/PlayerPrefs.h"
#include "foundation/MathHelpers.h"
#include "runtime/Enum.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveCompare.h"
#include "save/SaveServices.h"

namespace Talvorin::Utils {
namespace {

// Granted as a set by CheckPrologueUnlocks.
constexpr std::array<std::uint32_t, 8> kProloguePaidChoices = {753064887u,  215043448u,  2045011778u, 3896216702u,
                                                               2191329008u, 1435079941u, 1338827299u, 3063598490u};

// Gives the first match or null; the pointer holds only while the slot's inventory is unchanged.
const InventoryItem* FindVariable(const SaveFileData& slot, std::string_view name) {
    for (const auto& item : slot.mInventory) {
        if (item.mName == name) {
            return &item;
        }
    }
    return nullptr;
}

// The lookup prevents duplicate keys, and a save is requested only for a new one. The achievement
// is reported either way.
void UnlockIllustrationQuietly(AppSaveFileData& record, Characters character) {
    const std::int32_t key = MathHelpers::PairUnsigned(static_cast<std::int32_t>(character), 0);
    if (!SaveCompare::Contains(record.mIllustrations, key)) {
        record.mIllustrations.push_back(key);
        SaveServices::RequestSaveAppData(false);
    }
    SaveServices::Catalogue()->ReportIllustrationAchievement();
}

} // namespace

bool DoUpdateAppSaveDataVersion(AppSaveFileManager& manager, AppSaveFileData& appSaveData,
                                StorySaveFile& slotSaveData) {
    // Versions up to 6 are updated; 7 and later are left alone.
    if (appSaveData.mVersion > 6) {
        return false;
    }
    if (appSaveData.mVersion <= 2) {
        Engine::PlayerPrefs::SetInt(PlayerPrefConst::SPECIAL_SCENE_INDEX, -1);
    }
    // Runs for every version updated here: owning the paid choice grants its tale unless that is
    // owned already.
    for (const auto& remap : manager.Tuning().talesRemappings) {
        const auto tale = static_cast<std::uint32_t>(remap.tale_hash);
        if (manager.IsPaidChoiceOwned(remap.choice_hash) && !manager.IsTaleOwned(tale)) {
            manager.SetTaleOwned(tale);
        }
    }
    // Only version 0 takes data from the prologue slot. An empty name or a pronoun set of None
    // does not overwrite the app record.
    if (appSaveData.mVersion == 0 && !slotSaveData.mSaveData.empty()) {
        const SaveFileData& prologue = slotSaveData.mSaveData[0];
        if (!prologue.mName.empty()) {
            appSaveData.mName = prologue.mName;
        }
        if (prologue.mPronounSet != PronounSet::None) {
            appSaveData.mPronounSet = prologue.mPronounSet;
        }
        // The value must exceed 1: 1 unlocks nothing, 2 does.
        if (const auto* heart = FindVariable(prologue, "heart"); heart && heart->mValue > 1) {
            UnlockIllustrationQuietly(appSaveData, Characters::Corvan);
        }
        if (const auto* spade = FindVariable(prologue, "spade"); spade && spade->mValue > 1) {
            UnlockIllustrationQuietly(appSaveData, Characters::Dravo);
        }
    }
    // Stamped last because the steps above still test the old version.
    appSaveData.mVersion = AppSaveFileData::kSaveVersion;
    return true;
}

bool DoUpdateStorySaveDataVersion(const AppSaveFileManager& manager, StorySaveFile& slotSaveData) {
    if (slotSaveData.mVersion > 2) {
        return false;
    }
    if (!slotSaveData.mSaveData.empty()) {
        SaveFileData& prologue = slotSaveData.mSaveData[0];
        // Either position 118 or at least one play qualifies, but only if the prologue version is
        // not behind the catalogue's.
        if ((prologue.mStoryPosition == 118 || manager.ProloguePlayCount() > 0) &&
            !IsPrologueSaveDataVersionOld(manager)) {
            prologue.mStoryPosition = 20;
        }
    }
    // Stamped even when the position was left alone, so the check does not run again for this
    // record.
    slotSaveData.mVersion = StorySaveFile::kSaveVersion;
    return true;
}

bool IsPrologueSaveDataVersionOld(const AppSaveFileManager& manager) {
    return manager.PrologueVersion() < SaveServices::Catalogue()->GetPrologueHighestVersion();
}

bool PlayerCurrentlyInPrologue(const AppSaveFileManager& manager) {
    return manager.PrologueState() == PrologueState::ContinuePlay;
}

bool CheckPrologueUnlocks(AppSaveFileManager& manager, const StorySaveFile& /*slotSaveData*/) {
    const auto& catalogue = SaveServices::Catalogue().Get();
    const std::int32_t completed = catalogue.GetPrologueCompletedBooks();
    const std::int32_t inProgress = catalogue.GetPrologueInProgressBook();
    // Any one condition is enough: a play count of 1, 3 completed books, or book 3 in progress.
    // With 0, 2 and 2 nothing is granted.
    if (manager.ProloguePlayCount() <= 0 && completed <= 2 && inProgress < 3) {
        return false;
    }
    for (auto hash : kProloguePaidChoices) {
        manager.AddPaidChoiceChecked(hash);
    }
    SaveServices::RequestSaveAppData(false);
    return true;
}

void ConvertPlayerPrefDataToSaveFile(std::string_view saveProfile, AppSaveFileData& appSaveData,
                                     StorySaveFile& slotSaveData) {
    const std::string profile(saveProfile);
    if (Engine::PlayerPrefs::HasKey(profile + "_nombre")) {
        appSaveData.mName = Engine::PlayerPrefs::GetString(profile + "_nombre");
    }
    if (Engine::PlayerPrefs::HasKey(profile + "_pronoun")) {
        auto pronoun = static_cast<PronounSet>(Engine::PlayerPrefs::GetInt(profile + "_pronoun"));
        // The stored integer could be anything, so only a value the enum defines is taken;
        // otherwise the current pronoun set stays.
        if (Runtime::IsEnumDefined(pronoun)) {
            appSaveData.mPronounSet = pronoun;
        }
    }
    // Name and pronoun go to the app record and are done by now; the rest needs a prologue slot.
    if (slotSaveData.mSaveData.empty()) {
        return;
    }
    SaveFileData& prologue = slotSaveData.mSaveData[0];
    if (Engine::PlayerPrefs::HasKey(profile + "_playerprogress")) {
        prologue.mStoryPosition = Engine::PlayerPrefs::GetInt(profile + "_playerprogress");
    }
    // Items are appended without a search for the name, so the inventory should not hold these
    // names yet. Absent keys add nothing.
    for (const char* name : {"gotpom", "gotbread", "gotfortune", "animal", "goodservant"}) {
        const std::string key = profile + "_" + name;
        if (Engine::PlayerPrefs::HasKey(key)) {
            prologue.mInventory.emplace_back(name, static_cast<std::int32_t>(Engine::PlayerPrefs::GetInt(key)));
        }
    }
}

} // namespace Talvorin::Utils
