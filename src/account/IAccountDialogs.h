#pragma once
// The dialogs the account flows open; each completes with the first button pressed.

#include "account/AccountModal.h"
#include "account/LoginPickerForm.h"
#include "ui/ModalButton.h"

#include "engine/core/Task.h"

namespace Talvorin {

class IAccountDialogs {
public:
    virtual ~IAccountDialogs() = default;
    virtual Engine::Task<LoginDialogButton> ShowPicker(const LoginPickerForm& form) = 0;
    virtual Engine::Task<ModalButton> ShowModal(const AccountModal& modal) = 0;
};

} // namespace Talvorin
