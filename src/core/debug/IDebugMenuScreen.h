#pragma once
// The debug menu as the application manager opens it: shown, then initialised.

namespace Talvorin {

class IDebugMenuScreen {
public:
    virtual ~IDebugMenuScreen() = default;
    virtual void Initialize() = 0;
};

} // namespace Talvorin
