#pragma once
// The on-demand bundle download's progress dialog as a modal dialog. The application
// installs it: AssetBundleMan::DownloadDialogs().Set(std::make_shared<ModalBundleDownloadDialogs>()).

#include "core/seams/IContentBackend.h"

namespace Talvorin {

class ModalBundleDownloadDialogs final : public IBundleDownloadDialogs {
public:
    // `sizeText` is the total as "5.0 MB": the progress text counts up to that number.
    std::shared_ptr<IBundleDownloadDialog> Open(const std::string& description, const std::string& sizeText) override;
};

} // namespace Talvorin
