#pragma once
// The dialogs the account flows open; each completes with the first button pressed.

#include "account/AccountModal.h"
#include "account/LoginConflictPick.h"
#include "account/LoginPickerForm.h"
#include "account/PeekData.h"
#include "backend/LinkAccountActivity.h"
#include "ui/ModalButton.h"

#include "engine/core/Task.h"

namespace Talvorin {

class IAccountDialogs {
public:
    virtual ~IAccountDialogs() = default;
    virtual Engine::Task<LoginDialogButton> ShowPicker(const LoginPickerForm& form) = 0;
    virtual Engine::Task<ModalButton> ShowModal(const AccountModal& modal) = 0;
    // The two accounts of a link conflict side by side.
    virtual Engine::Task<LoginConflictPick> ShowLinkConflict(const PeekData& current, const PeekData& other,
                                                             LinkAccountActivity::LoginType method) = 0;
};

} // namespace Talvorin
