/*
 * Connects the account layer to the rest of the game by filling service slots and callback hooks.
 * Configure applies the command line's choices for sign-ins, shared ids and dialog answers, while
 * Install sets the implementations and hands out access to the save records. The hooks hold the
 * shared managers and ask them for a record at each call, so they follow a record that is replaced
 * later. After a cloud load the save data hook leads back into PostLoad with the same managers.
 * The sign-in chooser is a coroutine that shows dialogs and completes with a subject or a
 * cancellation.
 */
#include "AccountWiring.h"

#include "DailiesWiring.h"
#include "LaunchOptions.h"
#include "SaveLayerManagers.h"

#include "account/AccountDeletion.h"
#include "account/AccountDialogs.h"
#include "account/AccountLoginFlow.h"
#include "account/AnsweredAccountDialogs.h"
#include "account/CloudSaveRequests.h"
#include "account/LoginHelper.h"
#include "account/MailBox.h"
#include "account/ModalAccountDialogs.h"
#include "account/PlayFabManager.h"
#include "account/PlayFabSaveData.h"
#include "account/PlayFabSettingsAccount.h"
#include "account/PostLoadProcessing.h"
#include "account/RedeemCode.h"
#include "account/ServerClock.h"
#include "account/SharedDeviceIdStore.h"
#include "account/SpecialEvents.h"
#include "account/StoryAccountServices.h"
#include "core/seams/AppServices.h"
#include "core/seams/ServerTimeSource.h"
#include "liveops/notifications/NotificationAndroidImpl.h"
#include "save/SaveServices.h"
#include "save/SessionSaveFileManager.h"
#include "sdk/facebook-login/FacebookLogin.h"
#include "sdk/signin/StandInSignIn.h"
#include "story/StoryNeighbours.h"
#include "ui/CouponDialog.h"
#include "ui/ModalBuilder.h"
#include "ui/PushRegistration.h"
#include "ui/SettingsAccount.h"

#include "engine/core/Application.h"
#include "engine/ui/TextLabel.h"

namespace Talvorin {

namespace {

// A subject typed by the tester; cancelling the input cancels the sign-in.
Engine::Task<Providers::SignInChoice> TypeSubject(const std::string& provider) {
    // Copies of this source go into both dialog callbacks and settle the one task awaited at the
    // end. The Try form is used because a dialog may report a confirmation and then its closing,
    // and only the first may count.
    Engine::TaskCompletionSource<Providers::SignInChoice> chosen;
    CouponDialog* dialog = CouponDialog::Show();
    // Without a dialog no callback could ever complete the task, so the sign-in is cancelled at
    // once instead of waiting forever.
    if (!dialog)
        co_return Providers::SignInChoice::Cancelled();
    // Each part of the dialog is optional here: a missing one only leaves its text unset, and the
    // input still works.
    if (dialog->Title)
        dialog->Title->SetText("Sign in with " + provider);
    if (dialog->SubTitle1)
        dialog->SubTitle1->SetText("Who signs in?");
    if (dialog->EnterNameTxt)
        dialog->EnterNameTxt->SetText("subject");
    if (dialog->ConfirmBtn)
        if (auto* label = dialog->ConfirmBtn->gameObject().GetComponentInChildren<Engine::TextLabel>(true))
            label->SetText("OK");
    dialog->SetupDialog(
        "", [chosen](const std::string& subject) mutable { chosen.TrySetResult(Providers::SignInChoice::As(subject)); },
        [chosen](UIBase&) mutable { chosen.TrySetResult(Providers::SignInChoice::Cancelled()); });
    auto typed = chosen.GetTask();
    co_return co_await typed;
}

// Who signs in at the stand-in provider when the command line did not say: three test players,
// a typed subject, or nobody. Headless, nobody asks: the sign-in is cancelled.
Engine::Task<Providers::SignInChoice> ChooseSubject(const std::string& provider) {
    if (Engine::Application::IsHeadless())
        co_return Providers::SignInChoice::Cancelled();
    ModalBuilder builder;
    builder.TitleUnlocalized("Sign in with " + provider)
        .PurpleButton0Unlocalized("player1")
        .GreenButton0(ButtonType::Default, "player2")
        .GreenButton1(ButtonType::Default, "player3")
        .RedButton0("app.signin.typed")
        .AlternateCloseButton();
    auto pressed = builder.ModalTask();
    // The cases must stay in step with the labels given to the builder above: purple is player1,
    // the two greens are player2 and player3, and red goes on to the typed subject. Any other
    // result, such as closing the dialog, cancels.
    switch (co_await pressed) {
    case ModalButton::PurpleButton0: co_return Providers::SignInChoice::As("player1");
    case ModalButton::GreenButton0: co_return Providers::SignInChoice::As("player2");
    case ModalButton::GreenButton1: co_return Providers::SignInChoice::As("player3");
    case ModalButton::RedButton0: {
        auto typed = TypeSubject(provider);
        co_return co_await typed;
    }
    default: co_return Providers::SignInChoice::Cancelled();
    }
}

// The settings switch drives the notification manager the live-ops wiring installs.
class NotificationPushRegistration final : public IPushRegistration {
public:
    bool RegisterPending() const override {
        const auto* manager = Manager();
        return manager && manager->RegisterPending();
    }
    void EnableNotifications(bool on) override {
        if (auto* manager = Manager())
            manager->EnableNotifications(on);
    }

private:
    // Looked up at each call and not cached, so a manager installed or replaced later is the one
    // used. The cast gives null when the slot holds another implementation; then RegisterPending
    // answers false and EnableNotifications does nothing.
    static NotificationAndroidImpl* Manager() {
        return dynamic_cast<NotificationAndroidImpl*>(&SaveServices::NotificationManager().Get());
    }
};

} // namespace

void AccountWiring::Configure(const LaunchOptions& options) {
    // Earlier choices are dropped first, so a second Configure does not mix its sign-ins with
    // those of the first.
    Providers::StandInSignIn::ClearChoices();
    for (const auto& choice : options.signIn)
        Providers::StandInSignIn::ParseChoice(choice);
    Providers::StandInSignIn::SetChooser(ChooseSubject);
    // Without the option the store keeps the folder it already has.
    if (!options.sharedIdsDir.empty())
        SharedDeviceIdStore::SetFolder(options.sharedIdsDir);
    // The dialogs slot is replaced only when answers were given. The modal dialogs are passed
    // along, so the answering object has real ones to hand.
    if (options.answers)
        AccountDialogs::Get().Set(
            std::make_shared<AnsweredAccountDialogs>(*options.answers, std::make_shared<ModalAccountDialogs>()));
}

void AccountWiring::PostLoad(const std::shared_ptr<SaveLayerManagers>& managers) {
    // Both records are fetched now, but the dailies are asked for only when the callback runs.
    // They may be null, and then the check for new content is skipped. The captured pointer keeps
    // the managers alive until that point.
    PostLoadProcessing::Run(managers->AppSaveFileMan(), managers->SaveFileMan(), [managers] {
        if (const DailiesWiring* dailies = managers->Dailies())
            dailies->CheckForNewContent();
    });
}

void AccountWiring::Install(const std::shared_ptr<SaveLayerManagers>& managers) {
    SaveServices::SpecialEvents().Set(std::make_shared<SpecialEvents>());
    PushRegistration::Get().Set(std::make_shared<NotificationPushRegistration>());
    // The lambdas capture the shared pointer by value, here and in the hooks below, so the
    // managers live at least as long as the hooks that use them. Capturing the reference parameter
    // by reference would leave it dangling after Install returns.
    PlayFabSaveData::SetRecords([managers] { return managers->AppSaveFileMan(); },
                                [managers] { return managers->SaveFileMan(); });
    PlayFabSaveData::SetPostLoad([managers] { PostLoad(managers); });
    LoginHelper::SetAppRecords([managers] { return managers->AppSaveFileMan(); });
    MailBox::SetAppRecords([managers] { return managers->AppSaveFileMan(); });
    RedeemCode::SetAppRecords([managers] { return managers->AppSaveFileMan(); });
    AccountDeletion::SetLocalSaveWipe([managers] {
        // There may be no session file manager when an account is deleted, and then there is
        // nothing to wipe through it.
        if (auto* session = managers->SessionFileMan())
            session->DeleteLocalSaveFiles();
    });
    PlayFabManager::SetMailUpdate(MailBox::UpdateMail);
    SaveServices::SaveData().Set(std::make_shared<CloudSaveRequests>());
    AppServices::Login().Set(std::make_shared<AccountLoginFlow>());
    ServerTimeSource::Clock().Set(std::make_shared<ServerClock>());
    StoryNeighbours::Account().Set(std::make_shared<StoryAccountServices>());
    SettingsAccount::Get().Set(std::make_shared<PlayFabSettingsAccount>());
    Facebook::FacebookLogin::Init();
}

} // namespace Talvorin
