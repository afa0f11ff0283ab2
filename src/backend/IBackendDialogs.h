#pragma once
// The dialogs the retry loop shows (the screen framework's modal and no-button notice).

#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace Talvorin {

// One modal with a body and one green button.
struct BackendModal {
    std::string body; // a localization key, or a ready text when bodyIsKey is false
    bool bodyIsKey = true;
    std::string buttonLabelKey; // localized
};

// An open dialog without buttons; closed by Shutdown.
class IBackendNoButtonDialog {
public:
    virtual ~IBackendNoButtonDialog() = default;
    virtual void Shutdown() = 0;
};

class IBackendDialogs {
public:
    virtual ~IBackendDialogs() = default;
    // Completes when the dialog closes (its button pressed).
    virtual Engine::Task<void> ShowModal(const BackendModal& modal) = 0;
    virtual std::shared_ptr<IBackendNoButtonDialog> ShowNoButtonDialog(const std::string& key) = 0;
    // The localized text of a key of the common table.
    virtual std::string GetText(const std::string& key) = 0;
};

} // namespace Talvorin
