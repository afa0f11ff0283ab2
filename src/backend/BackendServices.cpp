#include "backend/BackendServices.h"

#include "backend/IBackendDialogs.h"

#include "core/LocalizationManager.h"
#include "foundation/Logger.h"

#include "engine/core/ResetRegistry.h"

namespace Talvorin {

namespace {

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
    std::string GetText(const std::string& key) override {
        if (auto* localization = LocalizationManager::Instance())
            return localization->GetText(key, DataBase::Common);
        return "::" + key;
    }
};

std::shared_ptr<IBackendDialogs>& Current() {
    static std::shared_ptr<IBackendDialogs> dialogs = std::make_shared<DefaultDialogs>();
    return dialogs;
}

const Engine::ResetRegistration kReset{"Talvorin.BackendServices",
                                       [] { Current() = std::make_shared<DefaultDialogs>(); }};

} // namespace

IBackendDialogs& BackendServices::Dialogs() { return *Current(); }

void BackendServices::SetDialogs(std::shared_ptr<IBackendDialogs> dialogs) {
    Current() = dialogs ? std::move(dialogs) : std::make_shared<DefaultDialogs>();
}

} // namespace Talvorin
