#pragma once
// The services of the account layer and of the bundles that the story calls. Until they are
// installed, null forms answer: no segment refresh is asked for, no release dates are known.

#include "foundation/Seam.h"
#include "story/IStoryAccountServices.h"
#include "story/IStoryBundles.h"

namespace Talvorin {

class StoryNeighbours {
public:
    static Seam<IStoryAccountServices>& Account();
    // The bundle manager's answers; tests put their own content in its place.
    static Seam<IStoryBundles>& Bundles();
};

} // namespace Talvorin
