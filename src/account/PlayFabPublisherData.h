#pragma once
// The prologue progress a player made in the maker's other app: read from the shared publisher
// data at login and carried over. It only ever adds to this game's progress.

#include "account/TransferProgressData.h"
#include "backend/PlayFabRequests.h"
#include "save/RouteProgress.h"
#include "sdk/playfab/ClientModels.h"

#include "engine/core/Task.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Talvorin {

struct JuicyChoiceRemapping;

class PlayFabPublisherData {
public:
    static constexpr const char* MireloPrologueReadKey = "ReadMireloPrologue";
    static constexpr const char* MireloPrologueDataKey = "MireloPrologueTransfer";
    static constexpr const char* MireloPrologueReadMarker = "read";

    static Engine::Task<PlayFabResult<PlayFab::ClientModels::GetUserDataResult>> GetMireloTransferData();
    // None when the key is absent or its value null or empty; raises JsonParseError for non-JSON.
    static std::optional<TransferProgressData>
    GetMireloTransferDataFromResult(const PlayFab::ClientModels::GetUserDataResult& result);
    static void UpdateGameFromTransferData(const TransferProgressData& record);
    static Engine::Task<bool> DidReadPrologue();

    static const JuicyChoiceRemapping* GetTransferredJuicyChoiceRemapped(std::uint32_t hash);
    // 0..4 for "prologue1".."prologue5", else -1 (logged).
    static std::int32_t GetChapterIndexFromTovaneChapterID(const std::string& id);
    static RouteProgress ConvertToHighestProgress(const TransferProgressData& record);
};

} // namespace Talvorin
