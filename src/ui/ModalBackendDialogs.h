#pragma once
// The backend retry loop's dialogs as real modal dialogs. The application installs it:
// BackendServices::Dialogs().Set(std::make_shared<ModalBackendDialogs>()).

#include "backend/IBackendDialogs.h"

namespace Talvorin {

class ModalBackendDialogs final : public IBackendDialogs {
public:
    // A ready text (bodyIsKey false) is shown as given: the retry loop escapes outside texts.
    Engine::Task<void> ShowModal(const BackendModal& modal) override;
    std::shared_ptr<IBackendNoButtonDialog> ShowNoButtonDialog(const std::string& key) override;
    std::string GetText(const std::string& key) override;
};

} // namespace Talvorin
