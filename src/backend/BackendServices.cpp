/*
 * Supplies fallback dialogs for the request layer, used through the seam until others are
 * installed. They write to the log and return finished results, so code awaiting a modal carries
 * on at once.
 */
#include "backend/BackendServices.h"

#include "backend/IBackendDialogs.h"

#include "core/localization/LocalizationManager.h"
#include "foundation/Logger.h"

namespace Talvorin {

namespace {

// Gives callers an object to call Shutdown on, though nothing is on screen to close.
class NoDialog final : public IBackendNoButtonDialog {
public:
    void Shutdown() override {}
};

// Without the screen framework a dialog is only logged and counts as pressed at once.
class DefaultDialogs final : public IBackendDialogs {
public:
    Engine::Task<void> ShowModal(const BackendModal& modal) override {
        Logger::LogWarning("Dialog: " + (modal.bodyIsKey ? GetText(modal.body) : modal.body));
        return Engine::CompletedTask();
    }
    std::shared_ptr<IBackendNoButtonDialog> ShowNoButtonDialog(const std::string& key) override {
        Logger::LogWarning("Notice: " + GetText(key));
        return std::make_shared<NoDialog>();
    }
    // Without a LocalizationManager the key itself comes back behind two colons, so "retry" gives
    // "::retry" and the log still shows which text was wanted.
    std::string GetText(const std::string& key) override {
        if (auto* localization = LocalizationManager::Instance())
            return localization->GetText(key, DataBase::Common);
        return "::" + key;
    }
};

} // namespace

Seam<IBackendDialogs>& BackendServices::Dialogs() {
    static auto& seam = Seam<IBackendDialogs>::Create<DefaultDialogs>("Talvorin.BackendServices.Dialogs");
    return seam;
}

} // namespace Talvorin
