#pragma once
// The services of the account, dailies and live-operations layers and of the bundles that the
// story calls. Until they are installed, null forms answer: no achievement is reported, no
// segment refresh is asked for, no release dates and no special scenes are known.

#include "core/seams/IStoryHomeSetup.h"
#include "foundation/Seam.h"
#include "story/IAchievementManager.h"
#include "story/ISpecialScenes.h"
#include "story/IStoryAccountServices.h"
#include "story/IStoryBundles.h"
#include "story/IStoryHomeLiveOps.h"

namespace Talvorin {

class StoryNeighbours {
public:
    static Seam<IAchievementManager>& Achievements();
    static Seam<IStoryAccountServices>& Account();
    static Seam<ISpecialScenes>& SpecialScenes();
    // The live side's part of the start-of-menu sequence (tracking check, news, reminder).
    static Seam<IStoryHomeSetup>& HomeSetup();
    // The home's rewarded-video button and cross-promotion dialog.
    static Seam<IStoryHomeLiveOps>& HomeLiveOps();
    // The bundle manager's answers; tests put their own content in its place.
    static Seam<IStoryBundles>& Bundles();
};

} // namespace Talvorin
