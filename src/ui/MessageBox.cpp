#include "ui/MessageBox.h"

#include "ui/ModalBuilder.h"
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

void MessageBox::ShowSettingsDialog(std::function<void()> finishCallback) {
    UIHost::Get()->ShowSettingsDialog(std::move(finishCallback));
}

} // namespace Talvorin
