#pragma once
// The dialogs the retry loop shows, and the input and tween switches around them.

#include "engine/core/Task.h"

#include <memory>
#include <string>

namespace Talvorin {

// One modal with a body and one green button.
struct BackendModal {
    std::string body;            // a localization key, or a ready text when bodyIsKey is false
    bool bodyIsKey = true;
    std::string buttonLabelKey;  // localized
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
    // Input on even while blocks are outstanding / back to what the blocks call for.
    virtual void PushInputEnable() = 0;
    virtual void PopInputEnable() = 0;
    // Pause and play every tween, the backend timeouts among them.
    virtual void PauseAllTweens() = 0;
    virtual void PlayAllTweens() = 0;
};

} // namespace Talvorin
