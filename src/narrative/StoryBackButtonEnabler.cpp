/*
 * Makes UIHost's back button interactable when the component starts.
 */
#include "narrative/StoryBackButtonEnabler.h"

#include "ui/UIHost.h"

namespace Talvorin {

void StoryBackButtonEnabler::Start() { UIHost::SetBackButtonInteractable(true, nullptr); }

} // namespace Talvorin
