#pragma once

namespace Talvorin {

// A screen that handles the header's back button.
class IBackButtonHandler {
public:
    virtual ~IBackButtonHandler() = default;
    // True: handled here; false: fall back to the main menu.
    virtual bool Back() = 0;
};

} // namespace Talvorin
