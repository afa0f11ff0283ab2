#pragma once
// What a headless run reached, printed as it ends for scripts, the end-to-end tests and the
// bot: "mirelo: scene NAME", then "mirelo: dialog KEY" for each open modal dialog.
#include <string>
#include <vector>

namespace Talvorin {

class ModalDialog;

class RunReport {
public:
    // The dialog's title key, else its description's key, else the text it shows.
    static std::string DialogKey(const ModalDialog& dialog);
    // The open dialogs, in hierarchy order.
    static std::vector<std::string> OpenDialogKeys();
    static void Print();
};

} // namespace Talvorin
