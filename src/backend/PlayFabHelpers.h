#pragma once
// Where a backend failure meets the player: runs a step until it succeeds or its error is
// settled, with the connection-error, reconnecting, fatal-error and message dialogs.

#include "backend/PlayFabExtensions.h"

#include "sdk/playfab/ClientModels.h"
#include "sdk/playfab/PlayFabError.h"

#include "engine/core/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Talvorin {

class IBackendNoButtonDialog;

class PlayFabHelpers {
public:
    using StepError = std::optional<PlayFab::PlayFabError>;
    using Step = std::function<Engine::Task<StepError>()>;

    static constexpr int kReconnectWaitMilliseconds = 3000;
    static constexpr const char* kTitleScene = "title";

    // None when the step finally succeeded, otherwise the error that ended the loop. Codes
    // in suppressPopupForErrors come back at once without a dialog.
    static Engine::Task<StepError>
    TryUntil(Step retryAction, std::optional<PlayFabExtensions::CodeSet> suppressPopupForErrors = std::nullopt,
             bool retryOnNonFatalErrors = false);

    // The device's own id, as every device login and device link sends it.
    static std::string GetDeviceIdentifier();
    // Its digest (lower-case hex SHA-256): what analytics and logs may carry instead.
    static std::string GetDeviceIdentifierDigest();
    // Forgets what this app shared of the device id ("didShareDeviceID", "tempSharedDeviceID").
    static void CleanupDeviceIdentifiers();

    static void HandleErrorEntry();
    static void HandleErrorExit();

    // A debugging aid.
    static void LogExecuteCloudScriptResult(const PlayFab::ClientModels::ExecuteCloudScriptResult* result);

    // The "reconnecting" notice while it is open.
    static const std::shared_ptr<IBackendNoButtonDialog>& internalConnectingDialog();

private:
    static void CloseConnectingDialog();
};

} // namespace Talvorin
