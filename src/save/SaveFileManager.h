#pragma once
// Owner of the story record for the whole run: slot lookups, route-started questions, saved
// variables and the current slot (the route being played or browsed).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/Characters.h"
#include "engine/core/Delegate.h"
#include "save/IResumableFlowchart.h"
#include "save/MireloDataSource.h"
#include "save/StorySaveFile.h"
#include "save/TesselVariable.h"

namespace Talvorin {

class SaveFileManager {
public:
    static constexpr std::int32_t SAVE_VERSION = StorySaveFile::kSaveVersion;
    static constexpr std::string_view SAVEFILENAME = "MireloSave.bin";
    static constexpr std::int32_t MAX_SAVE_SLOTS = static_cast<std::int32_t>(StorySaveFile::kMaxSaveSlots);

    SaveFileManager() { mPendingCommandIds.reserve(100); }
    SaveFileManager(const SaveFileManager&) = delete;
    SaveFileManager& operator=(const SaveFileManager&) = delete;

    Engine::Event<> OnSaveFileChanged;

    // Installs a deep copy; refuses (false, logged) a record written by a newer client.
    bool SetData(const StorySaveFile& record, MireloDataSource dataSource);
    void InitializeEmptySaveFile();
    StorySaveFile& GetCurrentSaveData() { return mStorySaveFile; }
    std::vector<SaveFileData>& SaveSlots() { return mStorySaveFile.mSaveData; }
    std::int32_t CurrSaveSlot() const { return mCurrSaveSlot; }
    void SetCurrSaveSlot(std::int32_t slot) { mCurrSaveSlot = slot; }
    static std::string FullPath();
    bool ExportToFile() const;
    void OnChanged() { OnSaveFileChanged.Invoke(); }
    void RetireSaveFile() { OnSaveFileChanged.Invoke(); }
    void ClearAllSaveSlots();
    void ClearSaveSlot(std::int32_t index);

    SaveFileData* GetSaveData(std::int32_t index);
    SaveFileData* GetCurrSlotSaveData() { return GetSaveData(mCurrSaveSlot); }
    std::int32_t GetIndexFromSaveData(const SaveFileData* slot) const;
    ChapterSaveData* GetChapterData(std::int32_t slotIndex, std::int32_t book, std::int32_t chapter);
    InventoryItem* GetInventoryItem(std::int32_t slotIndex, std::string_view name);
    void AddInventoryItem(std::int32_t slotIndex, const InventoryItem& item);
    void UpdateInventoryItem(std::int32_t slotIndex, const InventoryItem& item);
    void RemoveInventoryItem(std::int32_t slotIndex, const InventoryItem& item);

    // One flowchart variable into the current slot ("upright" flags are derived, never saved).
    void SaveTesselVariableToSaveFile(const TesselVariable& variable);
    // The first saved variable of that key written into the variable; false when none suits.
    bool LoadTesselVariableFromSaveFile(TesselVariable& variable);
    static std::string DebugPrintTesselVariable(const TesselVariable& variable);

    // Resume recording, fed by the flowchart runtime's signals. A flowchart start empties the
    // pending replay ids; every replayable command that runs adds its id; every block start of
    // an auto-progress flowchart moves them into the current slot with the block's id and the
    // flowchart's variables, and asks for an upload of the story record.
    void OnFlowchartStart() { mPendingCommandIds.clear(); }
    void OnReplayableCommandExecute(std::int32_t commandId) { mPendingCommandIds.push_back(commandId); }
    void OnAutoProgressBlockStart(std::int32_t blockId, const std::vector<TesselVariable>& variables);
    const std::vector<std::int32_t>& PendingCommandIds() const { return mPendingCommandIds; }
    // Copies the current slot's saved variables into the flowchart.
    void SetFlowchartVariables(IResumableFlowchart& flowchart);
    // Replays the slot's saved commands in order (unknown ids skipped), then runs the saved
    // block; false when no block has the saved id (the start block runs then).
    bool FastForwardAndStart(IResumableFlowchart& flowchart);

    RouteProgress GetFurthestCompletedStoryPositionInPrologue() const;
    RouteProgress GetCurrentStoryPositionInPrologue() const;
    static bool HasStartedRoute(const SaveFileData& slot);
    bool HasStartedRoute(Characters character) const { return HasStartedRoute(static_cast<std::int32_t>(character)); }
    bool HasStartedRoute(std::int32_t slotIndex) const;
    bool HasStartedRoute() const;
    bool HasCompletedAnyBook6() const;
    std::int32_t GetFurthestBookForNotificationCheckpoints() const;

private:
    // Inventories up to this size are indexed when a block start records the variables.
    static constexpr std::size_t kIndexedInventory = 512;
    void SaveTesselVariablesToSlot(SaveFileData& slot, const std::vector<TesselVariable>& variables);
    const SaveFileData* Slot(std::int32_t index) const;

    StorySaveFile mStorySaveFile;
    std::int32_t mCurrSaveSlot = 0;
    std::vector<std::int32_t> mPendingCommandIds;
};

} // namespace Talvorin
