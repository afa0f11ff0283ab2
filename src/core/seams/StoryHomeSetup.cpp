/*
 * Creates the home set-up seam on first use, with NullStoryHomeSetup as its default.
 */
#include "core/seams/StoryHomeSetup.h"

namespace Talvorin {

Seam<IStoryHomeSetup>& StoryHomeSetup::Service() {
    static auto& seam = Seam<IStoryHomeSetup>::Create<NullStoryHomeSetup>("Talvorin.StoryHomeSetup.Service");
    return seam;
}

} // namespace Talvorin
