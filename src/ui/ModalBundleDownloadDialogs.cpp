/*
 * Opens a progress dialog for a bundle download and returns a handle that passes progress on and
 * closes the dialog. The size text supplies the total, so a progress of 0.5 with "5.0 MB" reads
 * "2.5/5.0MB".
 */
#include "ui/ModalBundleDownloadDialogs.h"

#include <charconv>

#include "engine/core/Ref.h"
#include "ui/ModalBuilder.h"

namespace Talvorin {
namespace {

class DownloadDialog final : public IBundleDownloadDialog {
public:
    explicit DownloadDialog(ModalDialog* dialog) : mDialog(dialog) {}
    void SetProgress(float progress) override {
        if (mDialog)
            mDialog->SetProgress(progress);
    }
    void Close() override {
        if (mDialog)
            mDialog->Shutdown();
    }

private:
    Engine::Ref<ModalDialog> mDialog;
};

// Parsing stops at the first character outside the number, so "5.0 MB" gives 5; a text that does
// not start with a number gives 0.
float LeadingNumber(const std::string& text) {
    float value = 0.0f;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::shared_ptr<IBundleDownloadDialog> ModalBundleDownloadDialogs::Open(const std::string& description,
                                                                        const std::string& sizeText) {
    ModalBuilder builder;
    builder.DescriptionUnlocalized(description).ProgressBar().ProgressText(LeadingNumber(sizeText), "MB");
    return std::make_shared<DownloadDialog>(builder.Dialog());
}

} // namespace Talvorin
