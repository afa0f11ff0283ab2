/*
 * Calls the endChapter service, or gotoMainMenu when that one is not set, and does not call
 * Continue in either case.
 */
#include "narrative/commands/EndRouteChapter.h"

#include "narrative/StoryServices.h"

namespace Tessel {

void EndRouteChapter::OnEnter() {
    const auto& services = StoryServices::Get();
    if (services.endChapter)
        services.endChapter();
    else if (services.gotoMainMenu)
        services.gotoMainMenu();
}

} // namespace Tessel
