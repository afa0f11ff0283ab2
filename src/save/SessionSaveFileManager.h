#pragma once
// Owner of the device-local session record: read once at start-up, written when the game goes
// to the background and before a back-key quit.

#include <cstdint>
#include <string>
#include <vector>

#include "core/app/Characters.h"
#include "engine/core/Delegate.h"
#include "save/SessionSaveFileData.h"

namespace Talvorin {

class SessionSaveFileManager {
public:
    static constexpr std::int32_t SAVE_VERSION = SessionSaveFileData::kSaveVersion;
    static constexpr std::string_view SAVEFILENAME = "MireloSessionSave.bin";

    Engine::Event<> OnFileChanged;

    SessionSaveFileData& SessionData() { return mData; }
    static std::string FullPath();
    // True only when the file held a usable record.
    bool ImportFromFile();
    // False (and logged) when the file could not be written; the record in memory stays.
    bool ExportToFile() const;
    void OnChanged() { OnFileChanged.Invoke(); }
    void Clear();
    // Account deletion: the local app and story files go, and the session record starts over.
    void DeleteLocalSaveFiles();

    void SetTarotTextPoolIndex(const std::string& key, const std::string& category, std::int32_t value,
                               std::int64_t timestamp);
    std::int32_t GetTarotTextPoolIndexFromKey(const std::string& key) const;
    std::int32_t GetTarotTextPoolIndexFromCategory(const std::string& category) const;
    std::int64_t GetTarotTextPoolTimestampFromCategory(const std::string& category) const;
    void ClearTarotTextPoolCategory(const std::string& category);
    void ClearTarotTextPoolIndices() { mData.mTarotTextIndices.clear(); }
    std::vector<SessionCardSave>& GetTarotLastSession() { return mData.mTarotLastSession; }
    void SetTarotLastSession(const std::vector<SessionCardSave>& cards);
    NewRouteBookFlag& GetNewRouteFlag(Characters character);

private:
    SessionSaveFileData mData;
};

} // namespace Talvorin
