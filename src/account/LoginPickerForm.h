#pragma once
// One showing of the login picker: which parts it shows, with which texts (Common keys).

#include "account/LoginDialogButton.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Talvorin {

struct LoginPickerForm {
    struct Button {
        LoginDialogButton button;
        std::string label;
    };
    std::string title;
    std::string description;
    std::string bottomText;
    std::string termText;
    std::vector<Button> buttons;
    // The "do not ask again" toggle, off at first; the callback gets each new state.
    std::optional<std::string> toggleLabel;
    std::function<void(bool)> onToggle;

    static LoginPickerForm Login();
    static LoginPickerForm Link();
    static LoginPickerForm ContinueWithoutLinking(std::function<void(bool)> onToggle);
    static LoginPickerForm LinkLocation();
};

} // namespace Talvorin
