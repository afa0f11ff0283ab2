#pragma once

namespace Engine {
class Button;
}

namespace Talvorin {

// A dialog that names the button the device's back key presses.
class IAndroidBackButtonHandler {
public:
    virtual ~IAndroidBackButtonHandler() = default;
    virtual Engine::Button* GetBackButton() = 0;
};

} // namespace Talvorin
