/*
 * Runs the login as a chain of coroutines: InitiateLoginFlow lets one run go at a time,
 * RunLoginFlow looks after the progress dialog and the record of the run, and DoLoginFlow takes
 * the steps in order. A step answers with an empty optional for success or with a PlayFab error,
 * and an error the flow does not handle ends the run and becomes its result. Failures of the
 * transfer record, the content update and the mail do not stop it. The shared state is the
 * recorded run with its number, which a log-out clears, and the getter for the app record.
 */
#include "account/LoginHelper.h"

#include "account/AccountDialogs.h"
#include "account/MailBox.h"
#include "account/PlayFabLinkFlows.h"
#include "account/PlayFabManager.h"
#include "account/PlayFabPublisherData.h"
#include "account/PlayFabSaveData.h"
#include "account/ServerTimer.h"
#include "account/TalvorinComms.h"
#include "account/TitleData.h"
#include "backend/PlayFabExtensions.h"
#include "backend/PlayFabTasks.h"
#include "core/analytics/AnalyticsSystem.h"
#include "core/analytics/CustomAnalytic.h"
#include "core/analytics/GotRewardEvent.h"
#include "core/analytics/VisitedEvent.h"
#include "core/bundles/AssetBundleMan.h"
#include "core/seams/PlayFabCustomErrors.h"
#include "foundation/Logger.h"
#include "save/AppSaveFileManager.h"
#include "ui/ModalBuilder.h"

#include "engine/core/Ref.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"

#include <memory>

namespace Talvorin {

namespace {

// The one PlayFab error that steers the flow instead of ending it: after a device login it means
// that the id has no account, so the next way to log in is tried.
constexpr int kAccountNotFound = 1001;

// The run in flight. The number lets a finishing run tell whether the record is still its own; an
// empty task means that nothing is running.
struct Running {
    std::uint64_t run = 0;
    std::optional<Engine::Task<LoginHelper::OptionalError>> task;
};

Running& Main() {
    static Running running;
    return running;
}

// The run counter is left out of the reset, so a run from before it can never share a number with
// a later one.
const Engine::ResetRegistration kReset{"Talvorin.LoginHelper", [] {
                                           Main() = Running{};
                                           LoginHelper::LoginCompleted().Clear();
                                       }};

// InitiateLoginFlow increments before use, so runs are numbered from 1 and the 0 of an empty
// Running matches none of them.
std::uint64_t& NextRun() {
    static std::uint64_t next = 0;
    return next;
}

// Holds a getter, not a pointer, so the record is looked up at each use. Both the getter and its
// answer may be null, and the users below test both.
std::function<AppSaveFileManager*()>& AppRecords() {
    static std::function<AppSaveFileManager*()> app;
    return app;
}

// Given to TryUntil for the two device logins, whose caller needs this very code back to choose
// the next step.
PlayFabExtensions::CodeSet AccountNotFoundOnly() {
    return PlayFabExtensions::CodeSet{static_cast<PlayFab::PlayFabErrorCode>(kAccountNotFound)};
}

// An empty error is a success and so matches no code.
bool Is(const LoginHelper::OptionalError& error, int code) { return error && static_cast<int>(error->Error) == code; }

void RecordVisited(std::string_view view) {
    VisitedEvent event(view);
    AnalyticsSystem::RecordEvent(event);
}

} // namespace

Engine::Event<>& LoginHelper::LoginCompleted() {
    static Engine::Event<> completed;
    return completed;
}

void LoginHelper::SetAppRecords(std::function<AppSaveFileManager*()> app) { AppRecords() = std::move(app); }

bool LoginHelper::IsRunning() { return Main().task.has_value(); }

// Forgets the recorded run, so IsRunning turns false at once and the next InitiateLoginFlow starts
// a new run instead of joining the old one.
void LoginHelper::LogOut() { Main() = Running{}; }

// A caller that arrives during a run joins it and gets the same result; its own reportProgress and
// showLoadingBar are then not used.
Engine::Task<LoginHelper::OptionalError> LoginHelper::InitiateLoginFlow(std::function<void(float)> reportProgress,
                                                                        bool showLoadingBar) {
    if (Main().task) {
        Logger::LogWarning("Already trying to login");
        // The task is copied into this frame because RunLoginFlow empties Main() when the run
        // ends, while this caller is still waiting on it.
        auto running = *Main().task;
        co_return co_await running;
    }
    const std::uint64_t run = ++NextRun();
    auto task = RunLoginFlow(run, std::move(reportProgress), showLoadingBar);
    // The run may already be over (nothing to wait for); only a run still going is recorded.
    if (!task.IsCompleted())
        Main() = Running{run, task};
    co_return co_await task;
}

// Wraps DoLoginFlow in what has to be undone on each way out, whether it returns or throws: the
// dialog is shut down and the record of the run is cleared.
Engine::Task<LoginHelper::OptionalError>
LoginHelper::RunLoginFlow(std::uint64_t run, std::function<void(float)> reportProgress, bool showLoadingBar) {
    // Shared because the progress lambda below is copied into DoLoginFlow and must reach the same
    // builder as the cleanup here.
    std::shared_ptr<ModalBuilder> progressDialog;
    if (showLoadingBar) {
        progressDialog = std::make_shared<ModalBuilder>();
        progressDialog->Title("app.initializing").ProgressBar();
    }
    auto progress = [progressDialog, reportProgress](float value) {
        // The dialog is asked for anew at each report and passed over while there is none; the
        // caller's callback may be empty too.
        if (progressDialog && progressDialog->Dialog())
            progressDialog->Dialog()->SetProgress(value);
        if (reportProgress)
            reportProgress(value);
    };
    OptionalError result;
    try {
        auto flow = DoLoginFlow(progress);
        result = co_await flow;
    } catch (...) {
        // The record has to go before the rethrow, or IsRunning would stay true and later callers
        // would join a run that has already failed.
        if (Main().run == run)
            Main() = Running{};
        if (progressDialog && progressDialog->Dialog())
            progressDialog->Dialog()->Shutdown();
        throw;
    }
    if (progressDialog && progressDialog->Dialog())
        progressDialog->Dialog()->Shutdown();
    // Cleared only while it still holds this run: a log-out may have started another.
    if (Main().run == run)
        Main() = Running{};
    co_return result;
}

// The order of the steps counts: the records are loaded before analytics, link reward, transfer
// record and mail, which read or change them.
Engine::Task<LoginHelper::OptionalError> LoginHelper::DoLoginFlow(std::function<void(float)> reportProgress) {
    // Decides whether the link prompt comes up further down. It ends up false just for players who
    // went through the picker, where they have already been asked for an identity; a hit on the
    // shared id sets it back to true.
    bool hasExistingAccount = true;
    {
        auto step = PlayFabHelpers::TryUntil(DoFrictionLessLogin, AccountNotFoundOnly(), false);
        OptionalError error = co_await step;
        if (Is(error, kAccountNotFound))
            hasExistingAccount = false;
        else if (error)
            co_return error;
    }
    if (!hasExistingAccount) {
        bool found = false;
        const std::string shared = TalvorinComms::GetSharedDeviceID();
        if (!shared.empty()) {
            Engine::PlayerPrefs::SetString("tempSharedDeviceID", shared);
            auto step = PlayFabHelpers::TryUntil(DoFrictionLessSharedLogin, AccountNotFoundOnly(), false);
            OptionalError error = co_await step;
            // Emptied before the result is looked at, so that a success and a returned error both
            // leave no id behind.
            Engine::PlayerPrefs::SetString("tempSharedDeviceID", "");
            if (!error) {
                hasExistingAccount = true;
                // Skips the picker. An unknown shared id leaves this false and falls through to
                // it, while another error ends the login.
                found = true;
            } else if (!Is(error, kAccountNotFound)) {
                co_return error;
            }
        }
        if (!found) {
            auto step = PlayFabHelpers::TryUntil(DoInteractiveLogin, std::nullopt, true);
            OptionalError error = co_await step;
            if (error)
                co_return error;
        }
    }
    // The flag keeps later logins from sharing the id again.
    if (Engine::PlayerPrefs::GetInt("didShareDeviceID", 0) == 0) {
        TalvorinComms::ShareOurDeviceID(PlayFabHelpers::GetDeviceIdentifier());
        Engine::PlayerPrefs::SetInt("didShareDeviceID", 1);
    }
    CustomAnalytic::SetGlobalAttribute("playfab_id", PlayFabManager::PlayFabId);
    CustomAnalytic::SetGlobalAttribute("player_id", PlayFabManager::PlayFabId);
    CustomAnalytic::SetGlobalAttribute("playfab_device_id", PlayFabHelpers::GetDeviceIdentifierDigest());
    {
        auto step = PlayFabHelpers::TryUntil(DoGetPlayerSegments, std::nullopt, false);
        OptionalError error = co_await step;
        if (error)
            co_return error;
    }
    // Without a timer instance the clock step is skipped and the login goes on.
    if (ServerTimer* timer = ServerTimer::Instance())
        timer->Init();
    // Needs no null check, since RunLoginFlow passes its own lambda, which tests the dialog and
    // the callback itself.
    reportProgress(0.3f);
    {
        auto step = PlayFabHelpers::TryUntil(PlayFabSaveData::LoadInitialSaveData, std::nullopt, false);
        OptionalError error = co_await step;
        if (error)
            co_return error;
    }
    // The first call fetches the getter and the second runs it. This has to follow
    // LoadInitialSaveData, as analytics starts from the loaded coins and keys.
    if (AppRecords()) {
        if (AppSaveFileManager* app = AppRecords()())
            AnalyticsSystem::InitializeAnalyticsUpdateFromSaveData(app->Coins(), app->Keys(), app->PlayerName(),
                                                                   app->PronounSet());
    }
    reportProgress(0.5f);
    if (hasExistingAccount) {
        auto step = PlayFabHelpers::TryUntil(TryLinkRecoverableAccount, std::nullopt, true);
        OptionalError error = co_await step;
        if (error)
            co_return error;
    }
    // Also reached without the link prompt, so a player who picked a recoverable identity at the
    // login gets the reward here. A second call after DoInteractiveLink is harmless to the balance
    // as long as the record answers that it is no longer the first time.
    CheckFoRecoverableAccountAndRewardCoins();
    {
        auto transfer = DoGetPublisherData();
        (void)co_await transfer;
    }
    // A client update takes the place of the content check. A forced one has no cancel button and
    // ends the login with an error, so mail and LoginCompleted are not reached; after an optional
    // one the login goes on whichever button was pressed.
    if (TitleData::IsClientUpdateAvailable()) {
        const bool forced = TitleData::IsForcedClientUpdate();
        AccountModal modal;
        modal.description = forced ? "forced.updatedialog.body" : "updatedialog.body";
        modal.green0 = "updatedialog.update";
        if (!forced)
            modal.red0 = "app.cancel";
        auto shown = AccountDialogs::Get()->ShowModal(modal);
        const ModalButton pressed = co_await shown;
        if (pressed == ModalButton::GreenButton0)
            Engine::Device::OpenURL(kStorePageUrl);
        if (forced)
            co_return PlayFabCustomErrors::ForcedUpdateError();
    } else if (const auto& manifest = TitleData::AssetBundleManifest()) {
        auto update = AssetBundleMan::UpdateBackgroundContent(*manifest);
        const OptionalError error = co_await update;
        // A failed content check never ends the login, and an error with CustomCode is not even
        // logged.
        if (error && static_cast<int>(error->Error) != PlayFabCustomErrors::CustomCode)
            Logger::LogWarning("Error checking for updates at login " + error->GenerateErrorReport());
    }
    reportProgress(0.7f);
    reportProgress(0.8f);
    {
        // Gifts are added to the records loaded above, so the mail has to wait for them.
        auto mail = MailBox::RedeemAtLogin();
        (void)co_await mail;
    }
    RecordVisited("Login");
    // Listeners may still see IsRunning as true, because RunLoginFlow clears the record after this
    // flow has returned.
    LoginCompleted().Invoke();
    co_return std::nullopt;
}

// Uses the same Guest type as the picker's guest button, but passes false where TryLogin passes
// true.
Engine::Task<LoginHelper::OptionalError> LoginHelper::DoFrictionLessLogin() {
    auto login = PlayFabManager::LoginToPlayFab(false, LoginType::Guest);
    const CommonLoginInfo info = co_await login;
    co_return info.error;
}

Engine::Task<LoginHelper::OptionalError> LoginHelper::DoFrictionLessSharedLogin() {
    auto login = PlayFabManager::LoginToPlayFab(false, LoginType::Shared);
    const CommonLoginInfo info = co_await login;
    co_return info.error;
}

Engine::Task<LoginHelper::OptionalError> LoginHelper::DoInteractiveLogin() {
    RecordVisited("interactive_login");
    auto shown = AccountDialogs::Get()->ShowPicker(LoginPickerForm::Login());
    const LoginDialogButton button = co_await shown;
    LoginType type = LoginType::None;
    // The four cases match the buttons of LoginPickerForm::Login; a button added there needs a
    // case here.
    switch (button) {
    case LoginDialogButton::Facebook: type = LoginType::Facebook; break;
    case LoginDialogButton::Google: type = LoginType::Google; break;
    case LoginDialogButton::Apple: type = LoginType::Apple; break;
    case LoginDialogButton::Guest: type = LoginType::Guest; break;
    default: co_return std::nullopt;
    }
    auto login = TryLogin(type);
    const CommonLoginInfo info = co_await login;
    co_return info.error;
}

Engine::Task<CommonLoginInfo> LoginHelper::TryLogin(LoginType playfabType) {
    auto login = PlayFabManager::LoginToPlayFab(true, playfabType);
    co_return co_await login;
}

// Answers with success, and without a prompt, when the account can already be recovered or the
// player has switched the prompt off.
Engine::Task<LoginHelper::OptionalError> LoginHelper::TryLinkRecoverableAccount() {
    if (PlayFabManager::HasRecoverableLogin() || Engine::PlayerPrefs::GetInt("SuppressLinkAccountPopup", 0) > 0)
        co_return std::nullopt;
    auto link = DoInteractiveLink();
    co_return co_await link;
}

Engine::Task<LoginHelper::OptionalError> LoginHelper::DoInteractiveLink() {
    RecordVisited("interactive_login");
    auto shown = AccountDialogs::Get()->ShowPicker(LoginPickerForm::Link());
    const LoginDialogButton button = co_await shown;
    OptionalError error;
    switch (button) {
    case LoginDialogButton::Facebook: {
        auto link = PlayFabLinkFlows::LinkToFacebook();
        error = co_await link;
        break;
    }
    case LoginDialogButton::Google: {
        auto link = PlayFabLinkFlows::LinkToGoogle();
        error = co_await link;
        break;
    }
    case LoginDialogButton::Apple: {
        auto link = PlayFabLinkFlows::LinkToApple();
        error = co_await link;
        break;
    }
    // On this form Guest means going on without a link, which the player has to confirm. Going
    // back there yields SilentRetryError, so the step does not count as done.
    case LoginDialogButton::Guest: {
        auto note = ContinueWithoutLinkingPopup();
        const bool go = co_await note;
        co_return go ? OptionalError() : OptionalError(PlayFabCustomErrors::SilentRetryError());
    }
    default: co_return std::nullopt;
    }
    // Pays the reward right after the link, which also covers a call from outside the login
    // sequence.
    if (!error)
        CheckFoRecoverableAccountAndRewardCoins();
    co_return error;
}

// The toggle writes the preference at each change, before a button is pressed. Toggle on and then
// OK keeps the 1, shows where linking can be found and returns true; toggle on and then back ends
// with 0 and false.
Engine::Task<bool> LoginHelper::ContinueWithoutLinkingPopup() {
    auto form = LoginPickerForm::ContinueWithoutLinking(
        [](bool on) { Engine::PlayerPrefs::SetInt("SuppressLinkAccountPopup", on ? 1 : 0); });
    auto shown = AccountDialogs::Get()->ShowPicker(form);
    const LoginDialogButton button = co_await shown;
    if (button == LoginDialogButton::Guest) {
        if (Engine::PlayerPrefs::GetInt("SuppressLinkAccountPopup", 0) > 0) {
            auto info = LinkingNavigationInfo();
            co_await info;
        }
        co_return true;
    }
    // Undoes a toggle set before going back; otherwise TryLinkRecoverableAccount would skip the
    // prompt from then on.
    Engine::PlayerPrefs::SetInt("SuppressLinkAccountPopup", 0);
    co_return false;
}

Engine::Task<void> LoginHelper::LinkingNavigationInfo() {
    auto shown = AccountDialogs::Get()->ShowPicker(LoginPickerForm::LinkLocation());
    (void)co_await shown;
}

Engine::Task<LoginHelper::OptionalError> LoginHelper::DoGetPlayerSegments() {
    auto fetch = PlayFabManager::GetPlayerSegmentsFromServer();
    const auto result = co_await fetch;
    if (result.IsError())
        co_return *result.error;
    // Reached on success alone, so a failed fetch leaves the previous segments in place.
    PlayFabManager::PlayerSegments = result.result.Segments;
    co_return std::nullopt;
}

// Another app's transfer record only ever adds to this game; a read that fails or a record that
// cannot be read is logged and the login goes on.
Engine::Task<LoginHelper::OptionalError> LoginHelper::DoGetPublisherData() {
    auto call = PlayFabPublisherData::GetMireloTransferData();
    const auto result = co_await call;
    if (result.IsError())
        co_return std::nullopt;
    std::optional<TransferProgressData> record;
    try {
        record = PlayFabPublisherData::GetMireloTransferDataFromResult(result.result);
    } catch (const std::exception& e) {
        Logger::LogWarning(std::string("GetMireloTransferData() - the transfer record is not JSON: ") + e.what());
    }
    if (record)
        PlayFabPublisherData::UpdateGameFromTransferData(*record);
    co_return std::nullopt;
}

// FirstTimeLinkAccountGivePlayerCoins is both the test and the grant, so it must be called once
// per check and its answer decides whether an event is sent.
void LoginHelper::CheckFoRecoverableAccountAndRewardCoins() {
    if (!PlayFabManager::HasRecoverableLogin() || !AppRecords())
        return;
    AppSaveFileManager* app = AppRecords()();
    if (!app || !app->FirstTimeLinkAccountGivePlayerCoins())
        return;
    const std::int32_t amount = app->Tuning().LinkAccountCoinAmt;
    // The coins are already in the balance here, so the amount is taken off to report the balance
    // before the reward: 250 coins now and a reward of 100 give 150.
    GotRewardEvent event("LinkRewardCoins", ItemType::Coin, amount, 0, CurrencyType::None, app->Coins() - amount,
                         AppView::Login);
    AnalyticsSystem::RecordEvent(event);
}

} // namespace Talvorin
