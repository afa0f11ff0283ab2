#pragma once
// A press on a link of a dialog's text: web and mail links open with the device's handler, and
// web ones are recorded as a link click of the dialog's `context`. Other links do nothing.

#include <string_view>

namespace Engine {
class TextLabel;
}

namespace Talvorin {

class TextLinkPress {
public:
    // Once a frame; acts only on the frame the primary pointer goes down over a link.
    static void Handle(const Engine::TextLabel* label, std::string_view context);
};

} // namespace Talvorin
