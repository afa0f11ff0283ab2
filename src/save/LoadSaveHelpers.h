#pragma once
// Local save files in the persistent data folder: the session file, and the older scheme of
// local app and story files with numbered copies that only account deletion still touches.
// Every write is atomic (temporary file, then rename) and a failed write is logged, never thrown.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "save/AppSaveFileData.h"
#include "save/SessionSaveFileData.h"
#include "save/StorySaveFile.h"

namespace Talvorin {

class LoadSaveHelpers {
public:
    enum class SaveLoadError : std::int32_t {
        None = 0,
        FileNotExist = 1,
        NullDataReference = 16,
        MalformedFromJSON = 32,
        NullFromJSON = 64,
        UnhandledFromJSON = 128,
        PathNullEmpty = 256,
    };
    RUNTIME_NESTED_FLAGS(SaveLoadError, None, FileNotExist, NullDataReference, MalformedFromJSON, NullFromJSON,
                         UnhandledFromJSON, PathNullEmpty)

    static constexpr std::int32_t localMaxSaveFiles = 3;
    static std::int32_t nextAppSaveNumber;
    static std::int32_t nextSlotSaveNumber;

    // `exists` is true only when the file held a usable record. A file that cannot be used is
    // kept aside under another name before a fresh record is handed back.
    static SessionSaveFileData LoadSession(const std::string& path, bool& exists);
    static bool SaveSession(const std::string& path, const SessionSaveFileData& record);

    static bool Save(const std::string& path, const AppSaveFileData& data) { return SaveAppDataToDisk(path, data); }
    static bool SaveAppDataToDisk(const std::string& path, const AppSaveFileData& data);
    static bool SaveSlots(const std::string& fullPath, const StorySaveFile& file) {
        return SaveSlotsToDisk(fullPath, file);
    }
    static bool SaveSlotsToDisk(const std::string& fullPath, const StorySaveFile& file);
    static AppSaveFileData LoadAppDataFromDisk(const std::string& path, SaveLoadError& error);
    static StorySaveFile LoadSlotsFromDisk(const std::string& path, SaveLoadError& error);
    static std::string LoadRaw(const std::string& path);

    static std::vector<std::string> GetFilesInDirectory(const std::string& basePath);
    static bool GetNumberedFileNumber(const std::string& path, std::int32_t& number);
    static std::string AppendSaveNumber(const std::string& basePath, std::int32_t number);
    static std::string GetNextAppSaveDataFileName(const std::string& basePath);
    static std::string GetNextSlotSaveDataFileName(const std::string& basePath);
    static std::string GetCurrentAppSaveDataFileName(const std::string& basePath);
    static std::string GetCurrentSlotSaveDataFileName(const std::string& basePath);
    static bool SaveAppDataToNumberedFile(const std::string& basePath, const AppSaveFileData& data);
    static bool SaveSlotsToNumberedFile(const std::string& basePath, const StorySaveFile& file);
    static AppSaveFileData Load(const std::string& basePath, bool& exists);
    static StorySaveFile LoadSlots(const std::string& basePath, bool& exists);

    static void CheckNumberFiles(std::int32_t maximum = localMaxSaveFiles);
    static void DeleteBaseFiles();
    // Account deletion: every local app and story file, numbered or not.
    static void DeleteAllLocalSaveFiles();
    static std::string PrintSaveLoadError(SaveLoadError flags);
};

inline LoadSaveHelpers::SaveLoadError operator|(LoadSaveHelpers::SaveLoadError a, LoadSaveHelpers::SaveLoadError b) {
    return static_cast<LoadSaveHelpers::SaveLoadError>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

} // namespace Talvorin
