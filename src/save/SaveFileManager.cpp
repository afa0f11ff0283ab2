/*
 * Answers lookups and applies changes to the one story record held in memory. Slot access goes
 * through a bounds-checked lookup that gives null for a bad index, and callers turn that into
 * null, false or no action. Flowchart commands collect in a pending list, a block start moves them
 * into the current slot together with the variables, and a later resume replays them. Replacing
 * the record, clearing slots and saving a single variable raise OnSaveFileChanged, while the plain
 * inventory edits do not. Slot 0 holds the prologue and slots 1 to 6 are read as routes.
 */
#include "save/SaveFileManager.h"

#include <algorithm>
#include <array>

#include "engine/io/Files.h"
#include "foundation/Logger.h"
#include "runtime/Ascii.h"
#include "runtime/Format.h"
#include "runtime/TextInfo.h"
#include "save/LoadSaveHelpers.h"
#include "save/SaveServices.h"

namespace Talvorin {

bool SaveFileManager::SetData(const StorySaveFile& record, MireloDataSource /*dataSource*/) {
    if (record.IsNewerThanClient()) {
        Logger::LogError("SaveFileManager::SetData() - refusing a record of version " +
                         std::to_string(record.mVersion) + " (this client writes " + std::to_string(SAVE_VERSION) +
                         ")");
        // Leaves before anything is touched: the installed record and current slot stay, and no
        // listener is called.
        return false;
    }
    // Record and slot index are both replaced before the event, so listeners see a consistent
    // state. Slot pointers fetched earlier must not be used after this.
    mStorySaveFile = StorySaveFile(record);
    mCurrSaveSlot = 0;
    OnSaveFileChanged.Invoke();
    return true;
}

// Raises no event, unlike SetData, so a caller that needs listeners to refresh must call OnChanged
// itself.
void SaveFileManager::InitializeEmptySaveFile() {
    mStorySaveFile = StorySaveFile{};
    mCurrSaveSlot = 0;
}

std::string SaveFileManager::FullPath() {
    return Engine::Files::PersistentDataPath() + "/" + std::string(SAVEFILENAME);
}

bool SaveFileManager::ExportToFile() const { return LoadSaveHelpers::SaveSlotsToDisk(FullPath(), mStorySaveFile); }

// Empties the slots but keeps their number, and notifies once after the last one is reset.
void SaveFileManager::ClearAllSaveSlots() {
    for (auto& slot : mStorySaveFile.mSaveData) {
        slot.Reset();
    }
    OnSaveFileChanged.Invoke();
}

// An index out of range resets nothing, yet listeners are still notified.
void SaveFileManager::ClearSaveSlot(std::int32_t index) {
    if (auto* slot = GetSaveData(index)) {
        slot->Reset();
    }
    OnSaveFileChanged.Invoke();
}

// The bound is the real size of the slot vector, not MAX_SAVE_SLOTS, so a record with fewer slots
// gives null for the rest.
const SaveFileData* SaveFileManager::Slot(std::int32_t index) const {
    const auto& slots = mStorySaveFile.mSaveData;
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) {
        return nullptr;
    }
    return &slots[static_cast<std::size_t>(index)];
}

// Removing const is allowed here because the method is non-const and the slot belongs to a
// non-const member.
SaveFileData* SaveFileManager::GetSaveData(std::int32_t index) { return const_cast<SaveFileData*>(Slot(index)); }

// Compares addresses, not contents: a copy of a slot gives -1.
std::int32_t SaveFileManager::GetIndexFromSaveData(const SaveFileData* slot) const {
    const auto& slots = mStorySaveFile.mSaveData;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (&slots[i] == slot) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

ChapterSaveData* SaveFileManager::GetChapterData(std::int32_t slotIndex, std::int32_t book, std::int32_t chapter) {
    auto* slot = GetSaveData(slotIndex);
    return slot ? &slot->GetChapterSaveData(book, chapter) : nullptr;
}

// Returns the first match. The pointer goes into the inventory vector, so adding or removing items
// can invalidate it.
InventoryItem* SaveFileManager::GetInventoryItem(std::int32_t slotIndex, std::string_view name) {
    auto* slot = GetSaveData(slotIndex);
    if (!slot) {
        return nullptr;
    }
    for (auto& item : slot->mInventory) {
        if (item.mName == name) {
            return &item;
        }
    }
    return nullptr;
}

// Appends without looking for the name, so one name can occur twice; update and removal therefore
// treat every match.
void SaveFileManager::AddInventoryItem(std::int32_t slotIndex, const InventoryItem& item) {
    if (auto* slot = GetSaveData(slotIndex)) {
        slot->mInventory.push_back(item);
    }
}

// Changes existing items only; an unknown name is not added.
void SaveFileManager::UpdateInventoryItem(std::int32_t slotIndex, const InventoryItem& item) {
    if (auto* slot = GetSaveData(slotIndex)) {
        for (auto& saved : slot->mInventory) {
            if (saved.mName == item.mName) {
                saved.AssignValue(item);
            }
        }
    }
}

void SaveFileManager::RemoveInventoryItem(std::int32_t slotIndex, const InventoryItem& item) {
    if (auto* slot = GetSaveData(slotIndex)) {
        std::erase_if(slot->mInventory, [&](const InventoryItem& saved) { return saved.mName == item.mName; });
    }
}

void SaveFileManager::SaveTesselVariableToSaveFile(const TesselVariable& variable) {
    SaveFileData* slot = GetCurrSlotSaveData();
    if (!slot) {
        return;
    }
    // Only a boolean is skipped; a variable of another kind with this key is saved like the rest.
    if (variable.kind == TesselVariable::Kind::Boolean &&
        Runtime::Ascii::EqualsIgnoreCase(variable.key, SaveFileData::kIsUpright)) {
        return;
    }
    InventoryItem item;
    item.SetFromTessel(variable);
    // Every saved item of that name takes the value; none: the item is added.
    bool found = false;
    // Refers into item, so it must not be read once item has been moved into the inventory below.
    const std::string& name = item.mName;
    // There is no early exit, because duplicates must all take the value. The test for an empty
    // name keeps back() from being called on an empty string; the equal sizes cover the saved name
    // too.
    for (auto& saved : slot->mInventory) {
        // Story variable names often share their start ("n01", "n02"): the last letter decides fast.
        if (saved.mName.size() == name.size() && (name.empty() || saved.mName.back() == name.back()) &&
            saved.mName == name) {
            saved.AssignValue(item);
            found = true;
        }
    }
    if (!found) {
        slot->mInventory.push_back(std::move(item));
    }
    OnSaveFileChanged.Invoke();
}

// Ids come first, then the block id, then the variables, and the upload is requested last so that
// it follows all the changes.
void SaveFileManager::OnAutoProgressBlockStart(std::int32_t blockId, const std::vector<TesselVariable>& variables) {
    if (SaveFileData* slot = GetCurrSlotSaveData()) {
        slot->mCommandIds.insert(slot->mCommandIds.end(), mPendingCommandIds.begin(), mPendingCommandIds.end());
        slot->mBlockId = blockId;
    }
    // Cleared even without a current slot, so these ids cannot end up in a slot chosen later.
    mPendingCommandIds.clear();
    SaveFileData* slot = GetCurrSlotSaveData();
    // The sum is the worst case, with every variable new. 500 items and 12 variables make 512 and
    // take the indexed path; 13 variables make 513 and go one by one. The indexed path raises no
    // event, hence the test for listeners.
    if (slot && OnSaveFileChanged.Empty() && slot->mInventory.size() + variables.size() <= kIndexedInventory) {
        SaveTesselVariablesToSlot(*slot, variables);
    } else {
        // A listener sees the slot after every single variable, as it always has.
        for (const TesselVariable& variable : variables)
            SaveTesselVariableToSaveFile(variable);
    }
    SaveServices::RequestSaveStoryData(false);
}

namespace {

// FNV-1a: story keys are short, and this runs for every variable at every block start.
std::uint32_t KeyHash(std::string_view key) {
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed; the
    // unsigned product simply wraps.
    for (const char c : key)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

} // namespace

// The caller must ensure that items plus variables do not exceed kIndexedInventory, since next has
// no room for more. Raises no event.
void SaveFileManager::SaveTesselVariablesToSlot(SaveFileData& slot, const std::vector<TesselVariable>& variables) {
    // The same rule as SaveTesselVariableToSaveFile, one variable after another, with the
    // inventory's names indexed once instead of scanned for every variable.
    constexpr std::size_t kBuckets = 2 * kIndexedInventory;
    // Each bucket holds the index of its newest item, and next leads to the one indexed before it;
    // -1 ends the chain. The entries of next start unset and are read only for items already
    // indexed.
    std::array<std::int16_t, kBuckets> heads;
    std::array<std::int16_t, kIndexedInventory> next;
    heads.fill(-1);
    std::vector<InventoryItem>& inventory = slot.mInventory;
    // If items 3 and 9 share a bucket, heads gives 9, next[9] gives 3 and next[3] gives -1. Items
    // are held by index because push_back may move the vector's storage.
    const auto index = [&](std::size_t item) {
        const std::size_t bucket = KeyHash(inventory[item].mName) % kBuckets;
        next[item] = heads[bucket];
        heads[bucket] = std::int16_t(item);
    };
    for (std::size_t item = 0; item < inventory.size(); ++item)
        index(item);
    for (const TesselVariable& variable : variables) {
        if (variable.kind == TesselVariable::Kind::Boolean &&
            Runtime::Ascii::EqualsIgnoreCase(variable.key, SaveFileData::kIsUpright)) {
            continue;
        }
        InventoryItem item;
        item.SetFromTessel(variable);
        bool found = false;
        // Different names can share a bucket, so the name is still compared, and the walk goes on
        // after a hit to reach duplicates.
        for (std::int16_t at = heads[KeyHash(item.mName) % kBuckets]; at >= 0; at = next[std::size_t(at)]) {
            if (inventory[std::size_t(at)].mName == item.mName) {
                inventory[std::size_t(at)].AssignValue(item);
                found = true;
            }
        }
        if (!found) {
            inventory.push_back(std::move(item));
            // Indexed at once, so a later variable with the same key in this batch updates the
            // item instead of adding a second.
            index(inventory.size() - 1);
        }
    }
}

// Works on a copy of each variable and hands it back only when a saved value was assigned; the
// others keep the flowchart's own value.
void SaveFileManager::SetFlowchartVariables(IResumableFlowchart& flowchart) {
    for (TesselVariable variable : flowchart.SaveVariables()) {
        if (LoadTesselVariableFromSaveFile(variable))
            flowchart.LoadVariable(variable);
    }
}

bool SaveFileManager::FastForwardAndStart(IResumableFlowchart& flowchart) {
    const SaveFileData* slot = GetCurrSlotSaveData();
    if (!slot)
        return false;
    const std::vector<std::int32_t> replay = slot->mCommandIds; // a replayed command may save
    // Read before the replay for the same reason as the list; the slot is not used again
    // afterwards.
    const std::int32_t blockId = slot->mBlockId;
    for (const std::int32_t id : replay)
        flowchart.ExecuteFast(id);
    // With no saved block the commands have still been replayed, and the result is false.
    return blockId >= 0 && flowchart.ExecuteBlockById(blockId);
}

bool SaveFileManager::LoadTesselVariableFromSaveFile(TesselVariable& variable) {
    auto* item = GetInventoryItem(mCurrSaveSlot, variable.key);
    return item && item->AssignToTessel(variable);
}

std::string SaveFileManager::DebugPrintTesselVariable(const TesselVariable& variable) {
    std::string text = "Tessel Var(" + variable.key + " ) has value ";
    switch (variable.kind) {
    case TesselVariable::Kind::String: text += variable.stringValue; break;
    case TesselVariable::Kind::Integer: text += std::to_string(variable.intValue); break;
    case TesselVariable::Kind::Float: text += Runtime::Format("{0}", variable.floatValue); break;
    case TesselVariable::Kind::Boolean: text += variable.boolValue ? "True" : "False"; break;
    case TesselVariable::Kind::Other: break;
    }
    return text;
}

RouteProgress SaveFileManager::GetFurthestCompletedStoryPositionInPrologue() const {
    const auto* slot = Slot(0);
    return slot ? slot->GetHighestProgress() : RouteProgress{};
}

RouteProgress SaveFileManager::GetCurrentStoryPositionInPrologue() const {
    const auto* slot = Slot(0);
    return slot ? slot->GetCurrentProgress() : RouteProgress{};
}

bool SaveFileManager::HasStartedRoute(const SaveFileData& slot) {
    return slot.GetHighestProgress().HasProgress() || slot.GetCurrentProgress().HasProgress();
}

// Two limits apply: the fixed slot count here, and the record's actual size inside Slot.
bool SaveFileManager::HasStartedRoute(std::int32_t slotIndex) const {
    if (slotIndex < 0 || slotIndex >= MAX_SAVE_SLOTS) {
        return false;
    }
    const auto* slot = Slot(slotIndex);
    return slot && HasStartedRoute(*slot);
}

bool SaveFileManager::HasStartedRoute() const {
    for (std::int32_t i = 1; i <= 6; ++i) {
        if (HasStartedRoute(i)) {
            return true;
        }
    }
    return false;
}

// Looks at the completed position only, so a route that has just a current position does not
// count, unlike in HasStartedRoute.
bool SaveFileManager::HasCompletedAnyBook6() const {
    for (std::int32_t i = 1; i <= 6; ++i) {
        const auto* slot = Slot(i);
        if (slot && slot->GetHighestProgress().HasProgress()) {
            return true;
        }
    }
    return false;
}

// Route progress outranks the prologue: a furthest route bookIndex of 2 gives 8. Without any, a
// prologue bookIndex of 3 gives 4, and no progress at all gives 0.
std::int32_t SaveFileManager::GetFurthestBookForNotificationCheckpoints() const {
    RouteProgress furthest;
    for (std::int32_t i = 1; i <= 6; ++i) {
        const auto* slot = Slot(i);
        if (slot && slot->GetHighestProgress().HasProgress() && slot->GetHighestProgress() > furthest) {
            furthest = slot->GetHighestProgress();
        }
    }
    if (!furthest.HasProgress()) {
        const auto* prologue = Slot(0);
        if (prologue && prologue->GetHighestProgress().HasProgress()) {
            return prologue->GetHighestProgress().bookIndex + 1;
        }
        return 0;
    }
    return furthest.bookIndex + 6;
}

} // namespace Talvorin
