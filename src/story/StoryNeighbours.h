#pragma once
// The services of the account and live-operations layers that the story calls. Until they are
// installed, null forms answer: no achievement is reported, no segment refresh is asked for,
// no release dates are known.

#include "foundation/Seam.h"
#include "story/IAchievementManager.h"
#include "story/IStoryAccountServices.h"

namespace Talvorin {

class StoryNeighbours {
public:
    static Seam<IAchievementManager>& Achievements();
    static Seam<IStoryAccountServices>& Account();
};

} // namespace Talvorin
