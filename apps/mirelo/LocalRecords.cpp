/*
 * Keeps the app and story records in two files of one folder in place of the backend. Install puts
 * a LocalRecords where SaveServices looks for the save service, so save requests write the files,
 * and has Load run whenever the managers are made and again after the login's own load.
 * SetDirectory has to come before Install, which does nothing while the folder is empty.
 */
#include "LocalRecords.h"

#include "AccountWiring.h"

#include <filesystem>

#include "SaveLayerManagers.h"
#include "account/PlayFabSaveData.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "save/AppSaveFileManager.h"
#include "save/LoadSaveHelpers.h"
#include "save/SaveFileManager.h"
#include "save/SaveServices.h"

namespace Talvorin {

namespace {

using Error = LoadSaveHelpers::SaveLoadError;

// A file that exists but does not read is moved aside, so the next upload cannot replace it.
bool Readable(const std::string& path, Error error) {
    if (error == Error::None)
        return true;
    // An error with no file behind it is not logged, as there is nothing to move aside.
    if (Engine::Files::Exists(path)) {
        const auto aside = Engine::Files::KeepAside(path);
        Engine::Debug::LogError("--local-records: " + path + " cannot be read; kept as " +
                                (aside.ok() ? aside.value() : std::string("(not moved)")) + ", starting fresh");
    }
    return false;
}

std::string& Directory() {
    static std::string dir;
    return dir;
}

} // namespace

LocalRecords::LocalRecords(std::string dir, std::shared_ptr<SaveLayerManagers> managers)
    : mDir(std::move(dir)), mManagers(std::move(managers)) {}

void LocalRecords::SetDirectory(std::string dir) { Directory() = std::move(dir); }

void LocalRecords::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    const std::string& dir = Directory();
    if (dir.empty())
        return;
    std::error_code ignored;
    // With an error_code passed, a folder that cannot be made does not throw here.
    std::filesystem::create_directories(dir, ignored);
    auto records = std::make_shared<LocalRecords>(dir, managers);
    SaveServices::SaveData().Set(records);
    managers->SetCreatedHook([records] { records->Load(); });
    // The login still loads the backend's records; the local ones replace them before anything reads them.
    PlayFabSaveData::SetPostLoad([records, managers] {
        // Load comes first so that the account's post-load step works on the local records, not on
        // those the login just fetched.
        records->Load();
        AccountWiring::PostLoad(managers);
    });
}

std::string LocalRecords::Path(const char* file) const { return (std::filesystem::path(mDir) / file).string(); }

// Each record is read with its own error, so a broken story file does not keep the app record from
// loading. A record that fails to read is not handed over, and its manager keeps the data it
// holds.
void LocalRecords::Load() {
    if (AppSaveFileManager* app = mManagers->AppSaveFileMan()) {
        Error error = Error::None;
        const std::string path = Path(kAppFile);
        AppSaveFileData record = LoadSaveHelpers::LoadAppDataFromDisk(path, error);
        if (Readable(path, error))
            app->SetData(std::move(record), MireloDataSource::Playfab);
    }
    if (SaveFileManager* story = mManagers->SaveFileMan()) {
        Error error = Error::None;
        const std::string path = Path(kStoryFile);
        StorySaveFile record = LoadSaveHelpers::LoadSlotsFromDisk(path, error);
        if (Readable(path, error))
            story->SetData(record, MireloDataSource::Playfab);
    }
}

// The force flag makes no difference: each request writes the manager's current data at once, and
// without a manager nothing is written.
void LocalRecords::RequestSaveAppData(bool) {
    if (AppSaveFileManager* app = mManagers->AppSaveFileMan())
        LoadSaveHelpers::SaveAppDataToDisk(Path(kAppFile), app->SaveData());
}

void LocalRecords::RequestSaveStoryData(bool) {
    if (SaveFileManager* story = mManagers->SaveFileMan())
        LoadSaveHelpers::SaveSlotsToDisk(Path(kStoryFile), story->GetCurrentSaveData());
}

} // namespace Talvorin
