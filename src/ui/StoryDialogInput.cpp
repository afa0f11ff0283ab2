/*
 * Creates the seam once, on the first Get, with a fallback whose methods do nothing, so callers
 * can call it before anything is installed.
 */
#include "ui/StoryDialogInput.h"

namespace Talvorin {

namespace {

class NoStoryDialogInput final : public IStoryDialogInput {
public:
    void ClearTextLog() override {}
    void SetNextLineFlag() override {}
};

} // namespace

Seam<IStoryDialogInput>& StoryDialogInput::Get() {
    static auto& seam = Seam<IStoryDialogInput>::Create<NoStoryDialogInput>("Talvorin.StoryDialogInput");
    return seam;
}

} // namespace Talvorin
