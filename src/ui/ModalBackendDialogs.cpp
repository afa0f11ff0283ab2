/*
 * Turns backend dialog requests into modal dialogs. ShowModal builds a one-button dialog and
 * suspends until it is answered or closed; ShowNoButtonDialog returns at once with a handle
 * through which the caller closes the dialog later.
 */
#include "ui/ModalBackendDialogs.h"

#include "core/localization/LocalizationManager.h"
#include "engine/core/Ref.h"
#include "ui/MessageBox.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {
namespace {

class NoButtonDialog final : public IBackendNoButtonDialog {
public:
    explicit NoButtonDialog(ModalDialog* dialog) : mDialog(dialog) {}
    void Shutdown() override {
        if (mDialog)
            mDialog->Shutdown();
    }

private:
    // Can be empty by the time Shutdown is called, hence the test there.
    Engine::Ref<ModalDialog> mDialog;
};

} // namespace

Engine::Task<void> ModalBackendDialogs::ShowModal(const BackendModal& modal) {
    ModalBuilder builder;
    if (modal.bodyIsKey)
        builder.Description(modal.body, DataBase::Common);
    else
        builder.DescriptionUnlocalized(modal.body);
    builder.GreenButton0(ButtonType::Default, modal.buttonLabelKey, "", DataBase::Common, true);
    auto pressed = builder.ModalTask();
    // The result is dropped: the one button and a close without a press (None) both just end the
    // wait.
    co_await pressed;
}

std::shared_ptr<IBackendNoButtonDialog> ModalBackendDialogs::ShowNoButtonDialog(const std::string& key) {
    return std::make_shared<NoButtonDialog>(MessageBox::ShowNoButtonDialog(key));
}

std::string ModalBackendDialogs::GetText(const std::string& key) {
    auto* localization = LocalizationManager::Instance();
    return localization ? localization->GetText(key, DataBase::Common) : "::" + key;
}

} // namespace Talvorin
