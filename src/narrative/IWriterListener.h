#pragma once
// A component under a writer's object that follows its lines. Found once, at the writer's
// first line; every call comes on the main thread from inside the writer's step.

#include <string>

namespace Tessel {

class IWriterListener {
public:
    virtual ~IWriterListener() = default;

    // A tap while the line is being written.
    virtual void OnInput() {}
    // `clip`: the line's sound effect (the speaker's), may be empty.
    virtual void OnStart(const std::string& clip) { (void)clip; }
    // A timed wait or a wait for a tap began / ended.
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnEnd(bool stopAudio) { (void)stopAudio; }
    // Newly written characters show.
    virtual void OnGlyph() {}
};

} // namespace Tessel
