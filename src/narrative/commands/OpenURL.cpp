/*
 * Passes an address to the application's openUrl callback if its scheme is allowed; without a
 * callback nothing opens.
 */
#include "narrative/commands/OpenURL.h"

#include "engine/core/Log.h"
#include "narrative/StoryServices.h"

namespace Tessel {

bool OpenURL::IsOpenable(const std::string& address) {
    // Searching backwards from position 0 can match only at the very start. Case matters, so an
    // upper-case scheme is refused.
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0 || address.rfind("mailto:", 0) == 0;
}

void OpenURL::OnEnter() {
    if (!IsOpenable(url))
        Engine::Debug::LogError("OpenURL refuses " + url + ": only http, https and mailto addresses open");
    else if (const auto& open = StoryServices::Get().openUrl)
        open(url);
    Continue();
}

} // namespace Tessel
