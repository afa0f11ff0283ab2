#pragma once
// Answers the account dialogs from a list, one answer as each dialog opens, then hands every
// later dialog to the real ones (which wait for the player). Picker answers: facebook, google,
// apple, guest, cancel, and "toggle+X" ticks the toggle first; the link conflict: current,
// other, cancel; other modals: green, green1, red.

#include "account/IAccountDialogs.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Talvorin {

class AnsweredAccountDialogs final : public IAccountDialogs {
public:
    AnsweredAccountDialogs(std::vector<std::string> answers, std::shared_ptr<IAccountDialogs> inner);

    // "guest,guest" → its answers; false when one is no answer any dialog takes.
    static bool Parse(const std::string& list, std::vector<std::string>& answers);
    static bool IsAnswer(const std::string& answer);

    Engine::Task<LoginDialogButton> ShowPicker(const LoginPickerForm& form) override;
    Engine::Task<ModalButton> ShowModal(const AccountModal& modal) override;
    Engine::Task<LoginConflictPick> ShowLinkConflict(const PeekData& current, const PeekData& other,
                                                     LinkAccountActivity::LoginType method) override;

    std::size_t Remaining() const { return mAnswers.size(); }

private:
    std::deque<std::string> mAnswers;
    std::shared_ptr<IAccountDialogs> mInner;
};

} // namespace Talvorin
