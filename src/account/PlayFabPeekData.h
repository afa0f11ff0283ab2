#pragma once
// The two summaries of a link conflict: the account in use, and the one that owns the identity
// (read through a peek login). Neither fails: what could not be read sets peek_errors.

#include "account/LoginType.h"
#include "account/PeekData.h"

#include "engine/core/Task.h"

#include <cstdint>

namespace Talvorin {

class AppSaveFileData;
class StorySaveFile;

class PlayFabPeekData {
public:
    static Engine::Task<PeekData> GeneratePeekDataForLocalAccount();
    static Engine::Task<PeekData> GeneratePeekdataForRecoverableAccount(LoginType login_type);
    // Prologue books completed plus every route chapter up to each route's highest position.
    static std::int32_t GetChaptersRead(const StorySaveFile& storyProgressFile, const AppSaveFileData& appData);
    // The counts an app record gives a summary (coins, keys, collections, name, pronoun).
    static void FillFromAppRecord(PeekData& data, const AppSaveFileData& app);
};

} // namespace Talvorin
