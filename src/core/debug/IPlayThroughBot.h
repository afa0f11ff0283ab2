#pragma once
// The story's play-through bot as the debug menu starts it in the current scene.

namespace Talvorin {

class IPlayThroughBot {
public:
    virtual ~IPlayThroughBot() = default;
    // False when no bot could start (logged).
    virtual bool Start() = 0;
};

} // namespace Talvorin
