#pragma once

namespace Talvorin {

// Arguments of a view switch.
struct UIBase_Args {
    bool suppressSFX = false;     // the switch makes no click sound
    bool StartFullScreen = false; // the community tab opens its live stream full screen
};

} // namespace Talvorin
