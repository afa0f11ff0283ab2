#pragma once
// The account dialogs on screen: the picker and the link conflict in dialogs of their own, the
// other questions as modals of the screen framework.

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
