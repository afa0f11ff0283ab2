/*
 * Opens the common dialogs on behalf of callers. Plain messages are put together by ModalBuilder,
 * while the settings and name dialogs are instantiated from templates under the host's dialog
 * parent. Full-screen video goes through a player function that has to be installed beforehand.
 */
#include "ui/MessageBox.h"

#include "engine/core/Templates.h"
#include "foundation/Logger.h"
#include "ui/ModalBuilder.h"
#include "ui/NameDialog.h"
#include "ui/SettingsView.h"
#include "ui/UIHost.h"

namespace Talvorin {

ModalDialog* MessageBox::ShowNoButtonDialog(const std::string& locKey, std::function<void(ModalButton)> cb) {
    ModalBuilder builder;
    builder.Description(locKey, DataBase::Common).ModalCallback(std::move(cb));
    return builder.Dialog();
}

ModalDialog* MessageBox::ShowOKDialog(const std::string& locKey, std::function<void(ModalButton)> cb) {
    ModalBuilder builder;
    builder.Description(locKey, DataBase::Common)
        .GreenButton0(ButtonType::Default, "app.ok", "", DataBase::Common, true)
        .ModalCallback(std::move(cb));
    return builder.Dialog();
}

SettingsView* MessageBox::ShowSettingsDialog(std::function<void()> finishCallback) {
    Engine::GameObject* object =
        Engine::Templates::Instantiate(SettingsView::kTemplatePath, UIHost::Get()->DialogParent());
    // Null covers both a template that gave no object and one without a SettingsView.
    // finishCallback is not called then, so a caller waiting for it has to check the result.
    SettingsView* view = object ? object->GetComponent<SettingsView>() : nullptr;
    if (!view)
        return nullptr;
    object->SetAsLastSibling();
    view->Show();
    view->Setup(std::move(finishCallback));
    return view;
}

NameDialog* MessageBox::ShowNameDialog(const std::string& name, PronounSet pronouns, std::function<void()> callback,
                                       std::function<void(NameDialog&)> finishCallback) {
    Engine::GameObject* object =
        Engine::Templates::Instantiate(NameDialog::kTemplatePath, UIHost::Get()->DialogParent());
    NameDialog* dialog = object ? object->GetComponent<NameDialog>() : nullptr;
    if (!dialog)
        return nullptr;
    // Moved behind its siblings in order, so that it draws over dialogs already open.
    object->SetAsLastSibling();
    dialog->Show();
    dialog->SetupNameDialog(name, pronouns, std::move(callback), std::move(finishCallback));
    return dialog;
}

namespace {
MessageBox::FullscreenVideoPlayer& VideoPlayerHook() {
    // Created on first use, so a player can be installed even during static initialisation. It is
    // empty until then.
    static MessageBox::FullscreenVideoPlayer player;
    return player;
}
} // namespace

void MessageBox::SetFullscreenVideoPlayer(FullscreenVideoPlayer player) { VideoPlayerHook() = std::move(player); }

Engine::Task<void> MessageBox::ShowFullscreenVideoPlayer(const std::string& videoURL,
                                                         std::function<void()> onContinueCallback,
                                                         bool closeWhenVideoFinishes) {
    // Calling an empty std::function would throw. Without a player the task logs an error and
    // completes normally, and onContinueCallback is not run.
    if (!VideoPlayerHook()) {
        Logger::LogError("The full-screen video dialog template does not exist");
        co_return;
    }
    // videoURL is held by reference across this wait, so the caller's string has to live until the
    // task is done; the callback is moved into the player.
    co_await VideoPlayerHook()(videoURL, std::move(onContinueCallback), closeWhenVideoFinishes);
}

} // namespace Talvorin
