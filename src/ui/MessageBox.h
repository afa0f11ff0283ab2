#pragma once
// Shortcuts for the most common dialogs.

#include <functional>
#include <string>

#include "ui/ModalButton.h"

namespace Talvorin {

class ModalDialog;

class MessageBox {
public:
    // A busy dialog with no button; the caller closes it with Shutdown().
    static ModalDialog* ShowNoButtonDialog(const std::string& locKey, std::function<void(ModalButton)> cb = {});
    // The text and an "app.ok" button.
    static ModalDialog* ShowOKDialog(const std::string& locKey, std::function<void(ModalButton)> cb = {});
    static void ShowSettingsDialog(std::function<void()> finishCallback);
};

} // namespace Talvorin
