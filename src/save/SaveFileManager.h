#pragma once
// Owner of the story record for the whole run: slot lookups, route-started questions, saved
// variables and the current slot (the route being played or browsed).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/Characters.h"
#include "engine/core/Delegate.h"
#include "save/MireloDataSource.h"
#include "save/StorySaveFile.h"
#include "save/TesselVariable.h"

namespace Talvorin {

class SaveFileManager {
public:
    static constexpr std::int32_t SAVE_VERSION = StorySaveFile::kSaveVersion;
    static constexpr std::string_view SAVEFILENAME = "MireloSave.bin";
    static constexpr std::int32_t MAX_SAVE_SLOTS = static_cast<std::int32_t>(StorySaveFile::kMaxSaveSlots);

    SaveFileManager() = default;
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

    RouteProgress GetFurthestCompletedStoryPositionInPrologue() const;
    RouteProgress GetCurrentStoryPositionInPrologue() const;
    static bool HasStartedRoute(const SaveFileData& slot);
    bool HasStartedRoute(Characters character) const { return HasStartedRoute(static_cast<std::int32_t>(character)); }
    bool HasStartedRoute(std::int32_t slotIndex) const;
    bool HasStartedRoute() const;
    bool HasCompletedAnyBook6() const;
    std::int32_t GetFurthestBookForNotificationCheckpoints() const;

private:
    const SaveFileData* Slot(std::int32_t index) const;

    StorySaveFile mStorySaveFile;
    std::int32_t mCurrSaveSlot = 0;
};

} // namespace Talvorin
