#pragma once
// Deleting the player's backend account. The backend deletes first; only its "delete OK"
// signs out of the providers and wipes this device (session, shared ids, local saves, player
// preferences), then a message without buttons stays. A failure wipes nothing: its text shows
// with "app.ok" and the player keeps everything.

#include "backend/PlayFabRequests.h"
#include "sdk/playfab/ClientModels.h"

#include "engine/core/Task.h"

#include <functional>
#include <optional>

namespace Talvorin {

class AccountDeletion {
public:
    using OptionalError = std::optional<PlayFab::PlayFabError>;

    // Removes the local save files (the session record's owner does it).
    static void SetLocalSaveWipe(std::function<void()> wipe);
    static void WipeLocalSaves();

    static Engine::Task<PlayFabResult<PlayFab::ClientModels::ExecuteCloudScriptResult>> DeleteAccount();
    // The whole sequence; none when the account is gone.
    static Engine::Task<OptionalError> Run();
};

} // namespace Talvorin
