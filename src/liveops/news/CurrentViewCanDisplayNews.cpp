/*
 * Refuses news while an input block is outstanding, before asking for the active tab; a missing
 * InputBlocker counts as no block, a missing tab callback as not active.
 */
#include "liveops/news/CurrentViewCanDisplayNews.h"

#include "core/app/InputBlocker.h"

namespace Talvorin {

bool CurrentViewCanDisplayNews::MightBeTransitioning() {
    auto* blocker = InputBlocker::Instance();
    return blocker && blocker->AnyBlockRequests();
}

bool CurrentViewCanDisplayNews::IsMet(const MireloNewsItem&) {
    if (MightBeTransitioning())
        return false;
    return _storyTabActive && _storyTabActive();
}

} // namespace Talvorin
