/*
 * Keeps the single in-memory session record and moves it to and from its file as a whole. The
 * setters change memory only, so their changes last beyond the process only after ExportToFile.
 * They also raise no event: OnFileChanged fires from Clear, and through it from
 * DeleteLocalSaveFiles, or when a caller uses OnChanged.
 */
#include "save/SessionSaveFileManager.h"

#include "engine/io/Files.h"
#include "foundation/Logger.h"
#include "save/LoadSaveHelpers.h"

namespace Talvorin {

std::string SessionSaveFileManager::FullPath() {
    return Engine::Files::PersistentDataPath() + "/" + std::string(SAVEFILENAME);
}

bool SessionSaveFileManager::ImportFromFile() {
    bool exists = false;
    SessionSaveFileData loaded = LoadSaveHelpers::LoadSession(FullPath(), exists);
    // The record is replaced even when the result is false, so edits not yet exported are lost by
    // importing.
    mData = loaded;
    return exists;
}

bool SessionSaveFileManager::ExportToFile() const { return LoadSaveHelpers::SaveSession(FullPath(), mData); }

void SessionSaveFileManager::Clear() {
    mData.Reset();
    OnFileChanged.Invoke();
}

void SessionSaveFileManager::DeleteLocalSaveFiles() {
    LoadSaveHelpers::DeleteAllLocalSaveFiles();
    // Memory is reset and listeners are told before the session file is deleted; if that deletion
    // fails, it is only logged and the reset stands.
    Clear();
    if (auto status = Engine::Files::Delete(FullPath()); !status) {
        Logger::LogError("Unable to delete the session file: " + status.error());
    }
}

void SessionSaveFileManager::SetTarotTextPoolIndex(const std::string& key, const std::string& category,
                                                   std::int32_t value, std::int64_t timestamp) {
    // A known key gets only the new value; its stored category and timestamp stay, and those two
    // arguments go unused.
    if (auto* entry = mData.HasTarotTextPoolKey(key)) {
        entry->mValue = value;
        return;
    }
    mData.mTarotTextIndices.emplace_back(key, category, value, timestamp);
}

std::int32_t SessionSaveFileManager::GetTarotTextPoolIndexFromKey(const std::string& key) const {
    for (const auto& i : mData.mTarotTextIndices) {
        if (i.mKey == key) {
            return i.mValue;
        }
    }
    // An entry can itself hold -1, the field's default, so this result does not prove the key is
    // absent.
    return -1;
}

// Several keys may share a category; the first in list order wins, which is the one added
// earliest.
std::int32_t SessionSaveFileManager::GetTarotTextPoolIndexFromCategory(const std::string& category) const {
    for (const auto& i : mData.mTarotTextIndices) {
        if (i.mCategory == category) {
            return i.mValue;
        }
    }
    return -1;
}

// Picks the same entry as GetTarotTextPoolIndexFromCategory, so the two results belong together.
// Unknown categories give -1, not the field's default of 0.
std::int64_t SessionSaveFileManager::GetTarotTextPoolTimestampFromCategory(const std::string& category) const {
    for (const auto& i : mData.mTarotTextIndices) {
        if (i.mCategory == category) {
            return i.mTimeStamp;
        }
    }
    return -1;
}

void SessionSaveFileManager::ClearTarotTextPoolCategory(const std::string& category) {
    std::erase_if(mData.mTarotTextIndices, [&](const SavedTextPoolIndex& i) { return i.mCategory == category; });
}

void SessionSaveFileManager::SetTarotLastSession(const std::vector<SessionCardSave>& cards) {
    std::vector<SessionCardSave> copy(cards); // the caller may pass this very list
    mData.mTarotLastSession = std::move(copy);
}

// Looking up a character without a marker adds one with an empty date and bSeen true, so even a
// read can grow the record. The reference may dangle once a later call adds another marker.
NewRouteBookFlag& SessionSaveFileManager::GetNewRouteFlag(Characters character) {
    for (auto& flag : mData.mNewRouteFlags) {
        if (flag.character == character) {
            return flag;
        }
    }
    return mData.mNewRouteFlags.emplace_back(character, "", true);
}

} // namespace Talvorin
