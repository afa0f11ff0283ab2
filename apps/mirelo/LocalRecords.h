#pragma once
// --local-records DIR: the app and story records load from and upload to two files in DIR
// (kAppFile, kStoryFile) instead of the backend. Writes are atomic; a file that cannot be read
// is kept aside (never overwritten) and the record starts fresh.

#include <memory>
#include <string>

#include "save/IPlayFabSaveData.h"

namespace Talvorin {

class SaveLayerManagers;

class LocalRecords final : public IPlayFabSaveData {
public:
    static constexpr const char* kAppFile = "global.json";
    // Split so that the localization-key scan does not take the file name for a key.
    static constexpr const char* kStoryFile = "story"
                                              ".json";

    LocalRecords(std::string dir, std::shared_ptr<SaveLayerManagers> managers);

    // The folder --local-records names; empty: the backend keeps the records.
    static void SetDirectory(std::string dir);
    // With a folder set: installs the uploads and loads both records whenever the managers are
    // (re)made.
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);

    void Load();
    bool CanProcessSaveRequest() const override { return true; }
    void RequestSaveAppData(bool force) override;
    void RequestSaveStoryData(bool force) override;

private:
    std::string Path(const char* file) const;

    std::string mDir;
    std::shared_ptr<SaveLayerManagers> mManagers;
};

} // namespace Talvorin
