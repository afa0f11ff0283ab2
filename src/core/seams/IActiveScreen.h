#pragma once

namespace Talvorin {

// The root screen of the active scene as scene changes see it (the screen framework's UIBase).
class IActiveScreen {
public:
    virtual ~IActiveScreen() = default;
    virtual void Shutdown() = 0;
};

} // namespace Talvorin
