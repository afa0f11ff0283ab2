#pragma once
// The account dialogs as modals of the screen framework. The picker shows its buttons in the
// modal's slots: Facebook purple, Google green, Apple the second green, guest red (green when
// there is no Google button), cancel red.

#include "account/IAccountDialogs.h"

namespace Talvorin {

class ModalAccountDialogs final : public IAccountDialogs {
public:
    Engine::Task<LoginDialogButton> ShowPicker(const LoginPickerForm& form) override;
    Engine::Task<ModalButton> ShowModal(const AccountModal& modal) override;
    Engine::Task<LoginConflictPick> ShowLinkConflict(const PeekData& current, const PeekData& other,
                                                     LinkAccountActivity::LoginType method) override;
};

} // namespace Talvorin
