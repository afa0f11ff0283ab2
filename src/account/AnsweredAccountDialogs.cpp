/*
 * Plays back a prepared list of answers in front of another dialog implementation. Each Show
 * method looks at the front of the queue; when that answer names a button the dialog offers, it is
 * removed, one yield passes and the button is returned. An answer that does not fit stays queued,
 * is logged, and the inner dialogs take over, so it is tried again when the next dialog opens.
 * Parse and IsAnswer judge words without knowing which dialog will meet them, so a valid list can
 * still misfit.
 */
#include "account/AnsweredAccountDialogs.h"

#include "foundation/Logger.h"

#include "engine/core/Tasks.h"

#include <optional>

namespace Talvorin {

namespace {

constexpr std::string_view kTogglePrefix = "toggle+";

std::optional<LoginDialogButton> PickerButton(std::string_view answer) {
    if (answer == "facebook")
        return LoginDialogButton::Facebook;
    if (answer == "google")
        return LoginDialogButton::Google;
    if (answer == "apple")
        return LoginDialogButton::Apple;
    if (answer == "guest")
        return LoginDialogButton::Guest;
    if (answer == "cancel")
        return LoginDialogButton::Cancel;
    return std::nullopt;
}

std::optional<ModalButton> ModalAnswer(std::string_view answer) {
    if (answer == "green")
        return ModalButton::GreenButton0;
    if (answer == "green1")
        return ModalButton::GreenButton1;
    if (answer == "red")
        return ModalButton::RedButton0;
    return std::nullopt;
}

bool Offers(const LoginPickerForm& form, LoginDialogButton button) {
    for (const auto& b : form.buttons)
        if (b.button == button)
            return true;
    return false;
}

// Goes by the label, as an empty one means the button is hidden; button kinds that AccountModal
// has no label for count as not offered.
bool Offers(const AccountModal& modal, ModalButton button) {
    switch (button) {
    case ModalButton::GreenButton0: return !modal.green0.empty();
    case ModalButton::GreenButton1: return !modal.green1.empty();
    case ModalButton::RedButton0: return !modal.red0.empty();
    default: return false;
    }
}

std::optional<LoginConflictPick> ConflictAnswer(std::string_view answer) {
    if (answer == "current")
        return LoginConflictPick::Current;
    if (answer == "other")
        return LoginConflictPick::Other;
    if (answer == "cancel")
        return LoginConflictPick::Cancel;
    return std::nullopt;
}

} // namespace

AnsweredAccountDialogs::AnsweredAccountDialogs(std::vector<std::string> answers, std::shared_ptr<IAccountDialogs> inner)
    : mAnswers(answers.begin(), answers.end()), mInner(std::move(inner)) {}

bool AnsweredAccountDialogs::IsAnswer(const std::string& answer) {
    // After the prefix only picker buttons count: "toggle+guest" passes, "toggle+green" does not.
    // The conflict's "cancel" needs no test of its own because the picker has the same word.
    std::string_view a = answer;
    if (a.starts_with(kTogglePrefix))
        a.remove_prefix(kTogglePrefix.size());
    else if (ModalAnswer(a) || a == "current" || a == "other")
        return true;
    return PickerButton(a).has_value();
}

bool AnsweredAccountDialogs::Parse(const std::string& list, std::vector<std::string>& answers) {
    answers.clear();
    std::size_t start = 0;
    // The bound is inclusive so that a trailing comma yields one more, empty piece for IsAnswer to
    // refuse: in "guest," the comma is at 5, start becomes 6, which equals the size, and the list
    // is rejected.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::string answer = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!IsAnswer(answer))
            return false;
        // Answers before a bad one remain in the output when the parse fails, so the return value
        // decides whether the list may be used.
        answers.push_back(answer);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return !answers.empty();
}

Engine::Task<LoginDialogButton> AnsweredAccountDialogs::ShowPicker(const LoginPickerForm& form) {
    if (!mAnswers.empty()) {
        std::string_view answer = mAnswers.front();
        bool toggle = false;
        if (answer.starts_with(kTogglePrefix)) {
            toggle = true;
            answer.remove_prefix(kTogglePrefix.size());
        }
        const auto button = PickerButton(answer);
        if (button && Offers(form, *button)) {
            // The view in answer points into the string removed here and must not be read
            // afterwards; button and toggle already hold what is needed.
            mAnswers.pop_front();
            if (toggle && form.onToggle)
                form.onToggle(true);
            // A frame passes, as it would for a press.
            co_await Engine::Yield();
            co_return *button;
        }
        Logger::LogWarning("--answer: \"" + std::string(answer) + "\" is no button of the dialog " + form.title);
    }
    auto shown = mInner->ShowPicker(form);
    co_return co_await shown;
}

Engine::Task<ModalButton> AnsweredAccountDialogs::ShowModal(const AccountModal& modal) {
    if (!mAnswers.empty()) {
        const auto button = ModalAnswer(mAnswers.front());
        if (button && Offers(modal, *button)) {
            mAnswers.pop_front();
            co_await Engine::Yield();
            co_return *button;
        }
        Logger::LogWarning("--answer: \"" + mAnswers.front() + "\" is no button of the dialog " +
                           (modal.title.empty() ? modal.description : modal.title));
    }
    auto shown = mInner->ShowModal(modal);
    co_return co_await shown;
}

Engine::Task<LoginConflictPick> AnsweredAccountDialogs::ShowLinkConflict(const PeekData& current, const PeekData& other,
                                                                         LinkAccountActivity::LoginType method) {
    if (!mAnswers.empty()) {
        // The three picks do not depend on any form, so a known word is accepted without an Offers
        // check.
        if (const auto pick = ConflictAnswer(mAnswers.front())) {
            mAnswers.pop_front();
            co_await Engine::Yield();
            co_return *pick;
        }
        Logger::LogWarning("--answer: \"" + mAnswers.front() + "\" is no button of the dialog app.linkconflict.title");
    }
    auto shown = mInner->ShowLinkConflict(current, other, method);
    co_return co_await shown;
}

} // namespace Talvorin
