/*
 * Reads and writes the session, app and story save files. The session lives in a single file,
 * while app and story data go to a row of numbered files beside a base file, each save taking the
 * next name from a counter. Loading goes through such a row from the end, takes the first file
 * that reads without error and sets the counter behind it. Load and LoadSlots therefore have to
 * run before the first numbered save: with the counter still at -1 a save would go to the base
 * file, and older numbered files would be preferred at the next load.
 */
#include "save/LoadSaveHelpers.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>

#include "engine/core/ResetRegistry.h"
#include "engine/io/Files.h"
#include "foundation/Logger.h"
#include "foundation/Serializer.h"
#include "runtime/Format.h"
#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"

namespace Talvorin {

// The number the next save will use. -1 stands for the base file without a number, so from a fresh
// start the saves go to save.bin, save_00.bin, save_01.bin and so on.
std::int32_t LoadSaveHelpers::nextAppSaveNumber = -1;
std::int32_t LoadSaveHelpers::nextSlotSaveNumber = -1;

namespace {

// Puts both counters back to their starting value when the registry runs its resets, since statics
// would otherwise keep the numbers of the previous run.
const Engine::ResetRegistration kReset{"Talvorin.LoadSaveHelpers", [] {
                                           LoadSaveHelpers::nextAppSaveNumber = -1;
                                           LoadSaveHelpers::nextSlotSaveNumber = -1;
                                       }};

using Error = LoadSaveHelpers::SaveLoadError;

// Adds to the flags already set and clears none, so callers start from None.
void AddError(Error& error, Error flag) { error = error | flag; }

bool WriteText(const std::string& path, const std::string& text, std::string_view what) {
    auto status = Engine::Files::WriteAllTextAtomic(path, text);
    if (!status) {
        Logger::LogError(std::string(what) + ": unable to write " + path + ": " + status.error());
        return false;
    }
    return true;
}

// Used for a session file whose content cannot be used, because the next SaveSession writes to the
// same path. A failure is only logged, and loading goes on with a default record.
void KeepAside(const std::string& path) {
    auto aside = Engine::Files::KeepAside(path);
    if (aside) {
        Logger::LogWarning("Unreadable save file kept aside as " + *aside);
    } else {
        Logger::LogError("Unable to keep aside the unreadable save file " + path + ": " + aside.error());
    }
}

template <class Record>
Record LoadRecord(const std::string& path, Error& error, std::string_view what) {
    // Each failure returns a default record and sets a flag, so a caller can tell a failed load
    // from an empty save only by error. An empty path and a missing file are not logged here.
    if (path.empty()) {
        AddError(error, Error::PathNullEmpty);
        return Record{};
    }
    if (!Engine::Files::Exists(path)) {
        AddError(error, Error::FileNotExist);
        return Record{};
    }
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        AddError(error, Error::UnhandledFromJSON);
        Logger::LogError(std::string(what) + ": UnhandledException. Exception: " + text.error());
        return Record{};
    }
    // An empty file counts as null data, the same as a file holding the JSON literal null, and is
    // not reported as malformed.
    if (text->empty()) {
        AddError(error, Error::NullDataReference);
        Logger::LogError(std::string(what) + ": JSON is null.");
        return Record{};
    }
    try {
        JsonValue tree = Serializer::Parse(*text);
        if (tree.is_null()) {
            AddError(error, Error::NullDataReference);
            Logger::LogError(std::string(what) + ": JSON is null.");
            return Record{};
        }
        Record record{};
        JsonConvert::Read(tree, record);
        // The version is one of the record's own fields, so it can be judged only after the read.
        // The flag makes LoadNewest go on to the next file.
        if (record.IsNewerThanClient()) {
            AddError(error, Error::UnhandledFromJSON);
            Logger::LogError(std::string(what) + ": the file was written by a newer version (" +
                             std::to_string(record.mVersion) + ")");
            return Record{};
        }
        return record;
    } catch (const JsonParseError& e) {
        AddError(error, Error::MalformedFromJSON);
        Logger::LogError(std::string(what) + ": JSON save file is malformed. Exception: " + e.what());
    } catch (const std::exception& e) {
        AddError(error, Error::UnhandledFromJSON);
        Logger::LogError(std::string(what) + ": UnhandledException. Exception: " + e.what());
    }
    return Record{};
}

template <class Record, class Loader>
Record LoadNewest(const std::string& basePath, bool& exists, std::int32_t& counter, Loader&& load,
                  std::string_view failure) {
    exists = false;
    auto files = LoadSaveHelpers::GetFilesInDirectory(basePath);
    // The list is walked from its end, so which file counts as newest rests on the order
    // GetFilesInDirectory returns. When no file loads, exists stays false and the counter is left
    // alone.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        Error error = Error::None;
        Record record = load(*it, error);
        if (error == Error::None) {
            // The base file has no number and leaves -1 here, so the counter becomes 0; after
            // save_03.bin it becomes 4.
            std::int32_t number = -1;
            LoadSaveHelpers::GetNumberedFileNumber(*it, number);
            counter = number + 1;
            exists = true;
            return record;
        }
        Logger::LogError(std::string(failure) + *it);
    }
    return Record{};
}

// Leaves the newest loadable file under the first name; every other file goes.
void ReduceToOne(std::vector<std::string> files, std::int32_t& counter,
                 const std::function<bool(const std::string&)>& loads) {
    // The list must not be empty, as front() is read next. In text order save.bin comes before
    // save_00.bin, because the point sorts before the underscore, so first is the base file when
    // there is one.
    std::sort(files.begin(), files.end());
    const std::string first = files.front();
    std::string kept;
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (!Engine::Files::Exists(*it)) {
            continue;
        }
        // Until a file has loaded, each one is tried, and one that fails falls through to the
        // deletion below. Once kept is set, the older files are deleted without being opened.
        if (kept.empty()) {
            if (loads(*it)) {
                kept = *it;
                continue;
            }
            Logger::LogError("DeleteExtraNumberedFiles() - Unabled to load: " + *it);
        }
        if (auto removed = Engine::Files::Delete(*it); !removed)
            Logger::LogError("DeleteExtraNumberedFiles() - " + removed.error());
    }
    // At this point each listed file has failed to load and been given up for deletion, so the
    // numbering starts again at the base file.
    if (kept.empty()) {
        Logger::LogError("DeleteExtraNumberedFiles() - ALL DATA CORRUPT!!!");
        counter = -1;
        return;
    }
    // With save.bin, save_00.bin and a broken save_01.bin, the loop deletes save_01.bin, keeps
    // save_00.bin and deletes save.bin. That frees the first name, and save_00.bin moves to it.
    if (kept != first) {
        auto moved = Engine::Files::Move(kept, first);
        if (!moved) {
            Logger::LogError("DeleteExtraNumberedFiles(): File Move Exception: " + moved.error());
            // The counter is not reset here, because the kept file still has its numbered name.
            return;
        }
    }
    // The same state as after a first save to the base file: the next save gets number 00.
    counter = 0;
}

} // namespace

// A missing file is the normal first start and is not logged. A file that cannot be read stays
// where it is; one whose content fails to parse or comes from a newer version is kept aside. In
// each of these cases exists is false and the record is a default one.
SessionSaveFileData LoadSaveHelpers::LoadSession(const std::string& path, bool& exists) {
    exists = false;
    if (!Engine::Files::Exists(path)) {
        return SessionSaveFileData{};
    }
    auto text = Engine::Files::ReadAllText(path);
    if (!text) {
        Logger::LogError("LoadSession: UnhandledException. Exception: " + text.error());
        return SessionSaveFileData{};
    }
    try {
        SessionSaveFileData record = SessionSaveFileData::FromJson(*text);
        if (record.mVersion > SessionSaveFileData::kSaveVersion) {
            Logger::LogError("LoadSession: the file was written by a newer version (" +
                             std::to_string(record.mVersion) + ")");
            KeepAside(path);
            return SessionSaveFileData{};
        }
        exists = true;
        return record;
    } catch (const std::invalid_argument& e) {
        Logger::LogError(std::string("LoadSession: JSON save file is malformed. Exception: ") + e.what());
    } catch (const std::exception& e) {
        Logger::LogError(std::string("LoadSession: UnhandledException. Exception: ") + e.what());
    }
    KeepAside(path);
    return SessionSaveFileData{};
}

bool LoadSaveHelpers::SaveSession(const std::string& path, const SessionSaveFileData& record) {
    // The text is complete before WriteText touches the disk, so a conversion that throws leaves
    // the existing file as it was. The two savers below work the same way.
    try {
        return WriteText(path, record.ToJson(), "SaveSession");
    } catch (const std::exception& e) {
        Logger::LogError(std::string("SaveSession: ") + e.what());
        return false;
    }
}

bool LoadSaveHelpers::SaveAppDataToDisk(const std::string& path, const AppSaveFileData& data) {
    try {
        return WriteText(path, Serializer::Dump(JsonConvert::ToJson(data), false), "SaveAppDataToDisk");
    } catch (const std::exception& e) {
        Logger::LogError(std::string("SaveAppDataToDisk: ") + e.what());
        return false;
    }
}

bool LoadSaveHelpers::SaveSlotsToDisk(const std::string& fullPath, const StorySaveFile& file) {
    try {
        return WriteText(fullPath, Serializer::Dump(JsonConvert::ToJson(file), false), "SaveSlotsToDisk");
    } catch (const std::exception& e) {
        Logger::LogError(std::string("SaveSlotsToDisk: ") + e.what());
        return false;
    }
}

AppSaveFileData LoadSaveHelpers::LoadAppDataFromDisk(const std::string& path, SaveLoadError& error) {
    return LoadRecord<AppSaveFileData>(path, error, "LoadAppDataFromDisk");
}

StorySaveFile LoadSaveHelpers::LoadSlotsFromDisk(const std::string& path, SaveLoadError& error) {
    return LoadRecord<StorySaveFile>(path, error, "LoadSlotsFromDisk");
}

// A failed read and an empty file both give an empty string, and nothing is logged.
std::string LoadSaveHelpers::LoadRaw(const std::string& path) {
    auto text = Engine::Files::ReadAllText(path);
    return text ? *text : std::string();
}

std::vector<std::string> LoadSaveHelpers::GetFilesInDirectory(const std::string& basePath) {
    const std::filesystem::path base(basePath);
    // For /data/save.bin this lists save*.bin in /data, the base file and its numbered ones
    // together. Any other .bin file there whose name begins with the same stem would be taken for
    // one of them, and a base path has to end in .bin for its own files to be found.
    return Engine::Files::List(base.parent_path().string(), base.stem().string() + "*.bin");
}

// Cuts the path at each underscore and point and takes the first part that is a number from end to
// end: save_03.bin splits into save, 03 and bin and gives 3. Without such a part the result is
// false and number is -1.
bool LoadSaveHelpers::GetNumberedFileNumber(const std::string& path, std::int32_t& number) {
    number = -1;
    std::size_t start = 0;
    // start may equal the size, which gives an empty last part that the test below turns down; the
    // step after it then ends the loop.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("_.", start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string_view part(path.data() + start, end - start);
        std::int32_t value = 0;
        auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars is content with leading digits, so p must reach the end of the part; 03a is
        // no number.
        if (!part.empty() && ec == std::errc() && p == part.data() + part.size()) {
            number = value;
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string LoadSaveHelpers::AppendSaveNumber(const std::string& basePath, std::int32_t number) {
    if (number < 0) {
        return basePath;
    }
    const std::filesystem::path base(basePath);
    // The number is padded to two digits, so that text order follows number order, with _02 before
    // _10. /data/save.bin with 7 becomes /data/save_07.bin.
    return Runtime::Format("{0}{1}{2}_{3:00}{4}", base.parent_path().string(), "/", base.stem().string(), number,
                           base.extension().string());
}

std::string LoadSaveHelpers::GetNextAppSaveDataFileName(const std::string& basePath) {
    // The counter moves on as soon as the name is handed out, whether or not the write succeeds,
    // so each call gives a new name.
    return AppendSaveNumber(basePath, nextAppSaveNumber++);
}

std::string LoadSaveHelpers::GetNextSlotSaveDataFileName(const std::string& basePath) {
    return AppendSaveNumber(basePath, nextSlotSaveNumber++);
}

std::string LoadSaveHelpers::GetCurrentAppSaveDataFileName(const std::string& basePath) {
    // The last name handed out is one behind the counter: at 3 it is _02. At 0 the base file was
    // the last, and at -1 nothing has been saved or loaded yet, so both give the base path.
    return nextAppSaveNumber <= 0 ? basePath : AppendSaveNumber(basePath, nextAppSaveNumber - 1);
}

std::string LoadSaveHelpers::GetCurrentSlotSaveDataFileName(const std::string& basePath) {
    return nextSlotSaveNumber <= 0 ? basePath : AppendSaveNumber(basePath, nextSlotSaveNumber - 1);
}

bool LoadSaveHelpers::SaveAppDataToNumberedFile(const std::string& basePath, const AppSaveFileData& data) {
    return SaveAppDataToDisk(GetNextAppSaveDataFileName(basePath), data);
}

bool LoadSaveHelpers::SaveSlotsToNumberedFile(const std::string& basePath, const StorySaveFile& file) {
    return SaveSlotsToDisk(GetNextSlotSaveDataFileName(basePath), file);
}

AppSaveFileData LoadSaveHelpers::Load(const std::string& basePath, bool& exists) {
    return LoadNewest<AppSaveFileData>(basePath, exists, nextAppSaveNumber, LoadAppDataFromDisk,
                                       "LoadAppDataFromNumberedFile() - Unable to load: ");
}

StorySaveFile LoadSaveHelpers::LoadSlots(const std::string& basePath, bool& exists) {
    return LoadNewest<StorySaveFile>(basePath, exists, nextSlotSaveNumber, LoadSlotsFromDisk,
                                     "LoadSlotsFromNumberedFile() - Unabled to load: ");
}

// Goes down to one file, not to maximum: with 5 allowed, 5 files stay and 6 become 1. The maximum
// must not be negative, or an empty list would reach ReduceToOne.
void LoadSaveHelpers::CheckNumberFiles(std::int32_t maximum) {
    auto appFiles = GetFilesInDirectory(AppSaveFileManager::FullPath());
    if (static_cast<std::int64_t>(appFiles.size()) > maximum) {
        ReduceToOne(appFiles, nextAppSaveNumber, [](const std::string& path) {
            // A fresh flag for each file, because the loaders only add to it. The loaded record is
            // dropped; only whether the file loads matters.
            Error error = Error::None;
            LoadAppDataFromDisk(path, error);
            return error == Error::None;
        });
    }
    auto storyFiles = GetFilesInDirectory(SaveFileManager::FullPath());
    if (static_cast<std::int64_t>(storyFiles.size()) > maximum) {
        ReduceToOne(storyFiles, nextSlotSaveNumber, [](const std::string& path) {
            Error error = Error::None;
            LoadSlotsFromDisk(path, error);
            return error == Error::None;
        });
    }
}

// Removes just the two files without a number. The numbered files and both counters stay, so later
// saves carry on in the same row.
void LoadSaveHelpers::DeleteBaseFiles() {
    for (const auto& path : {AppSaveFileManager::FullPath(), SaveFileManager::FullPath()}) {
        if (Engine::Files::Exists(path)) {
            if (auto status = Engine::Files::Delete(path); !status) {
                Logger::LogError("DeleteBaseFiles: unable to delete " + path + ": " + status.error());
            }
        }
    }
}

void LoadSaveHelpers::DeleteAllLocalSaveFiles() {
    for (const auto& base : {AppSaveFileManager::FullPath(), SaveFileManager::FullPath()}) {
        for (const auto& path : GetFilesInDirectory(base)) {
            if (auto status = Engine::Files::Delete(path); !status) {
                Logger::LogError("DeleteAllLocalSaveFiles: unable to delete " + path + ": " + status.error());
            }
        }
    }
    // With the files gone, the next save of either kind starts again at its base file.
    nextAppSaveNumber = -1;
    nextSlotSaveNumber = -1;
}

std::string LoadSaveHelpers::PrintSaveLoadError(SaveLoadError flags) {
    std::string text;
    const auto bits = static_cast<std::int32_t>(flags);
    for (auto member : Runtime::GetEnumValues<SaveLoadError>()) {
        const auto m = static_cast<std::int32_t>(member);
        // A member of value 0 would match any flags, so it is passed over, and a member made of
        // several bits is named only when all of them are set. Each name is followed by a bar, the
        // last one too, so FileNotExist alone gives "FileNotExist|" and no flags give an empty
        // text.
        if (m != 0 && (bits & m) == m) {
            text += Runtime::EnumToString(member) + "|";
        }
    }
    return text;
}

} // namespace Talvorin
