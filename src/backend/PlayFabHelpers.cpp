/*
 * Runs a backend step again and again until it succeeds or its error is settled, and steers
 * dialogs, input blocking and tweens around a failure. TryUntil sorts an error in a fixed order:
 * suppressed or scene-changed, then reconnectable or silent, then fatal, then the rest. Branches
 * that may show a dialog are bracketed by HandleErrorEntry and HandleErrorExit. The reconnecting
 * notice sits in one shared slot, which both of those close and the registered reset empties.
 */
#include "backend/PlayFabHelpers.h"

#include "backend/BackendServices.h"
#include "backend/IBackendDialogs.h"
#include "backend/RichTextEscape.h"

#include "core/app/InputBlocker.h"
#include "core/seams/AppServices.h"
#include "core/seams/ILoginFlow.h"
#include "foundation/Logger.h"
#include "runtime/Format.h"
#include "runtime/Sha256.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Tasks.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/tween/Tweens.h"

namespace Talvorin {

std::string PlayFabHelpers::GetDeviceIdentifier() { return Engine::Device::DeviceId(); }

std::string PlayFabHelpers::GetDeviceIdentifierDigest() { return Runtime::Sha256::HexDigest(GetDeviceIdentifier()); }

void PlayFabHelpers::CleanupDeviceIdentifiers() {
    Engine::PlayerPrefs::DeleteKey("didShareDeviceID");
    Engine::PlayerPrefs::DeleteKey("tempSharedDeviceID");
}

namespace {

// Returned by reference because callers also assign to the slot and move out of it. As a local
// static it is built on first use, so it is ready whenever the reset hook runs.
std::shared_ptr<IBackendNoButtonDialog>& ConnectingDialog() {
    static std::shared_ptr<IBackendNoButtonDialog> dialog;
    return dialog;
}

const Engine::ResetRegistration kReset{"Talvorin.PlayFabHelpers", [] { ConnectingDialog().reset(); }};

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Plain (not a coroutine), and given named values: g++ 12 mishandles temporaries with
// destructors inside a co_await expression.
Engine::Task<void> ShowDialog(const BackendModal& modal) { return BackendServices::Dialogs()->ShowModal(modal); }

} // namespace

const std::shared_ptr<IBackendNoButtonDialog>& PlayFabHelpers::internalConnectingDialog() { return ConnectingDialog(); }

void PlayFabHelpers::CloseConnectingDialog() {
    // The slot is emptied before Shutdown runs, so a call that comes back here during the shutdown
    // finds no dialog and does nothing.
    if (auto dialog = std::move(ConnectingDialog())) {
        ConnectingDialog().reset();
        dialog->Shutdown();
    }
}

// Must be paired with HandleErrorExit: the pushed input block and the paused tweens last until
// then. A reconnecting notice that is still open is closed first.
void PlayFabHelpers::HandleErrorEntry() {
    // The backend timeouts are tweens too: none fires while the player reads the dialog.
    Engine::Tweens::PauseAll();
    if (auto* blocker = InputBlocker::Instance())
        blocker->PushEnable();
    CloseConnectingDialog();
}

void PlayFabHelpers::HandleErrorExit() {
    CloseConnectingDialog();
    Engine::Tweens::PlayAll();
    if (auto* blocker = InputBlocker::Instance())
        blocker->PopEnable();
}

void PlayFabHelpers::LogExecuteCloudScriptResult(const PlayFab::ClientModels::ExecuteCloudScriptResult* result) {
    if (!result)
        Logger::LogError("CloudScriptResult was NULL!!");
}

Engine::Task<PlayFabHelpers::StepError>
PlayFabHelpers::TryUntil(Step retryAction, std::optional<PlayFabExtensions::CodeSet> suppressPopupForErrors,
                         bool retryOnNonFatalErrors) {
    bool suppressRetryPopup = false;
    bool suppressRetryBlockingPopup = false;
    for (;;) {
        auto run = retryAction();
        auto res = co_await run;
        if (!res)
            co_return std::nullopt;
        const auto& error = *res;

        // Tested before the other branches, so a code in the caller's set comes back even if it
        // could be retried or is fatal. Without a set, nullptr is passed and nothing is
        // suppressed.
        bool suppressed =
            PlayFabExtensions::IsThisError(error, suppressPopupForErrors ? &*suppressPopupForErrors : nullptr);
        bool sceneChanged = PlayFabExtensions::IsSceneChangedError(error);
        Logger::LogWarning(std::string("TryUntil() - Oh Deary me, we got an error!") + error.GenerateErrorReport() +
                           " Suppressed:" + TrueFalse(suppressed) + " RetryOnNonFatalErrors:" +
                           TrueFalse(retryOnNonFatalErrors) + " SceneChanged:" + TrueFalse(sceneChanged));
        if (suppressed || sceneChanged)
            co_return res;

        bool silent = PlayFabExtensions::IsSilentRetryError(error);
        if (PlayFabExtensions::IsSafeToRetryAfterReconnect(error) || silent) {
            // Both flags live outside the loop, so after one silent error, later reconnect errors
            // in the same call show no dialog either.
            if (silent) {
                suppressRetryPopup = true;
                suppressRetryBlockingPopup = true;
            }
            Logger::LogWarning(std::string("TryUntil() - Error is safe to retry after reconnect. Silent?") +
                               TrueFalse(silent));
            HandleErrorEntry();
            if (!suppressRetryPopup) {
                const BackendModal modal{"app.connectionerror", true, "app.retry"};
                auto shown = ShowDialog(modal);
                co_await shown;
            }
            // The notice stays up during the 3000 ms wait below, until HandleErrorExit closes it
            // and the step runs again.
            if (!suppressRetryBlockingPopup)
                ConnectingDialog() = BackendServices::Dialogs()->ShowNoButtonDialog("app.reconnecting");
            // A silent loop waits too, without the notice: a step that fails at once must not
            // be rerun in a tight loop.
            auto wait = Engine::Delay(kReconnectWaitMilliseconds);
            co_await wait;
            HandleErrorExit();
            continue;
        }

        // Ends the loop whatever retryOnNonFatalErrors says. The log-out comes only after the
        // player has closed the dialog and the tweens and input are restored.
        if (PlayFabExtensions::IsNeverRetryThis(error)) {
            Logger::LogWarning("TryUntil() - Can never retry after we get this error");
            HandleErrorEntry();
            BackendModal modal{"app.error.accountbanned", true, "app.ok"};
            // A ban keeps its own text key. Any other fatal code has its number put into the
            // looked-up text, so the body is then finished text and no longer a key.
            if (error.Error != PlayFab::PlayFabErrorCode::AccountBanned) {
                modal.body = Runtime::Format(BackendServices::Dialogs()->GetText("app.fatalerror"),
                                             static_cast<int>(error.Error));
                modal.bodyIsKey = false;
            }
            auto shown = ShowDialog(modal);
            co_await shown;
            HandleErrorExit();
            AppServices::Login()->LogOut();
            // Straight through the engine, without the loading scene.
            if (Engine::SceneManager::ActiveSceneName() != kTitleScene)
                Engine::SceneManager::LoadScene(kTitleScene);
            co_return res;
        }

        bool cancelled = PlayFabExtensions::IsCancelledError(error);
        Logger::LogWarning(std::string("TryUntil() - An API specific error. Cancel:") + TrueFalse(cancelled));
        // Cancelled and unknown errors are only logged; the player sees no dialog for them.
        bool quiet = cancelled || PlayFabExtensions::IsUnknownError(error);
        if (!quiet) {
            HandleErrorEntry();
            // The message comes from outside, so a '<' in it must not start a rich-text tag.
            const BackendModal modal{RichTextEscape::Escape(error.ErrorMessage), false, "app.ok"};
            auto shown = ShowDialog(modal);
            co_await shown;
            HandleErrorExit();
        }
        // Without the flag the error goes back to the caller, even if the player has already seen
        // it in the dialog above.
        if (!retryOnNonFatalErrors)
            co_return res;
        // Nothing was shown, so nothing stood between this run and the next.
        if (quiet) {
            auto wait = Engine::Delay(kReconnectWaitMilliseconds);
            co_await wait;
        }
    }
}

} // namespace Talvorin
