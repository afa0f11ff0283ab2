/*
 * Deletes the player's account through a PlayFab cloud script and cleans the device only after the
 * script has confirmed it. Run is the whole flow: it shows a busy dialog, awaits DeleteAccount,
 * records the outcome, then either shows the error or wipes and leaves a closing message.
 * DeleteAccount folds the different failures into one error result, so Run has only IsError to
 * check. The save wipe is a callback that must be installed beforehand; without it that step does
 * nothing.
 */
#include "account/AccountDeletion.h"

#include "account/AccountDialogs.h"
#include "account/PlayFabApple.h"
#include "account/PlayFabGoogle.h"
#include "account/PlayFabManager.h"
#include "account/ServerTimer.h"
#include "account/TalvorinComms.h"
#include "backend/BackendServices.h"
#include "backend/IBackendDialogs.h"
#include "backend/PlayFabHelpers.h"
#include "backend/PlayFabTasks.h"
#include "backend/RichTextEscape.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "sdk/facebook-login/FacebookLogin.h"
#include "sdk/google/GoogleSignIn.h"

#include "engine/core/ResetRegistry.h"
#include "engine/core/Tasks.h"
#include "engine/io/PlayerPrefs.h"

namespace Talvorin {

namespace {

// The script reports success in the same "error" field as its failures, so this text must match
// its answer exactly.
constexpr const char* kDeleteOk = "delete OK";

// Built on first use, so it does not depend on the order of static initialisation.
std::function<void()>& LocalSaveWipe() {
    static std::function<void()> wipe;
    return wipe;
}

const Engine::ResetRegistration kReset{"Talvorin.AccountDeletion", [] { LocalSaveWipe() = nullptr; }};

class DeleteAccountEvent final : public CustomAnalytic {
public:
    explicit DeleteAccountEvent(int wasError) : CustomAnalytic("delete_account") { AddMetric("local_error", wasError); }
};

void WipeThisDevice() {
    PlayFabGoogle::GetGoogleInstance().SignOut();
    Facebook::FacebookLogin::LogOut();
    PlayFabApple::AppleLogOut();
    PlayFabManager::LogOut();
    PlayFabHelpers::CleanupDeviceIdentifiers();
    AccountDeletion::WipeLocalSaves();
    TalvorinComms::ClearSharedDeviceID();
    AssetBundleMan::PauseUpdateCheck(true);
    if (ServerTimer* timer = ServerTimer::Instance())
        timer->StopTimer();
    // Comes last, so preferences that the steps above may write are removed too.
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Save();
}

} // namespace

void AccountDeletion::SetLocalSaveWipe(std::function<void()> wipe) { LocalSaveWipe() = std::move(wipe); }

void AccountDeletion::WipeLocalSaves() {
    if (LocalSaveWipe())
        LocalSaveWipe()();
}

Engine::Task<PlayFabResult<PlayFab::ClientModels::ExecuteCloudScriptResult>> AccountDeletion::DeleteAccount() {
    using Answer = PlayFabResult<PlayFab::ClientModels::ExecuteCloudScriptResult>;
    PlayFab::ClientModels::ExecuteCloudScriptRequest request;
    request.FunctionName = "DeleteAccount";
    request.GeneratePlayStreamEvent = true;
    request.RevisionSelection = PlayFab::ClientModels::CloudScriptRevisionOption::Live;
    auto call = PlayFabTasks::ExecuteCloudScript(request, 9000, 0);
    auto result = co_await call;
    if (result.IsError())
        co_return result;
    // The call can succeed while the script itself failed; that failure arrives inside the result
    // and is turned into an ordinary error here.
    if (result.result.Error) {
        const std::string message = "Account deletion failed " + result.result.Error->Message.value_or("") +
                                    " StackTrace: " + result.result.Error->StackTrace.value_or("");
        Logger::LogError(message);
        co_return Answer::FromError(PlayFabCustomErrors::Make(message));
    }
    const auto& functionResult = result.result.FunctionResult;
    if (functionResult.is_null()) {
        Logger::LogError("DeleteAccount failed");
        co_return Answer::FromError(PlayFabCustomErrors::Make("DeleteAccount returned a null result string"));
    }
    std::string text;
    if (functionResult.is_object() && functionResult.contains("error") && functionResult["error"].is_string())
        text = functionResult["error"].get<std::string>();
    // Anything but an exact match is a failure, including an answer without a string under
    // "error", so an unexpected reply never leads to a wipe.
    if (text == kDeleteOk)
        co_return result;
    co_return Answer::FromError(PlayFabCustomErrors::Make(text));
}

Engine::Task<AccountDeletion::OptionalError> AccountDeletion::Run() {
    auto busy = BackendServices::Dialogs()->ShowNoButtonDialog("app.deletingaccount");
    auto deletion = DeleteAccount();
    const auto result = co_await deletion;
    // Taken down before the result is looked at, so neither outcome leaves it on screen.
    if (busy)
        busy->Shutdown();
    DeleteAccountEvent event(result.IsError() ? 1 : 0);
    AnalyticsSystem::RecordEvent(event);
    if (result.IsError()) {
        AccountModal failed;
        // The message is shown as it came and is not a text key; escaping keeps any markup in it
        // from being interpreted.
        failed.description = RichTextEscape::Escape(result.error->ErrorMessage);
        failed.descriptionIsKey = false;
        failed.green0 = "app.ok";
        auto shown = AccountDialogs::Get()->ShowModal(failed);
        (void)co_await shown;
        // Reached only after the dialog's task has completed, so the caller gets the error once
        // the player has been shown it.
        co_return *result.error;
    }
    WipeThisDevice();
    AccountModal gone;
    gone.title = "app.deletedaccount.title";
    gone.description = "app.deletedaccount.body";
    Engine::Forget(AccountDialogs::Get()->ShowModal(gone)); // stays: it has no button
    co_return std::nullopt;
}

} // namespace Talvorin
