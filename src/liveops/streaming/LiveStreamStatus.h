#pragma once
// Whether a live stream is running, as distinct changes of the lobby lists: the first list's
// value, then only changes. Keeps no value: a late subscriber hears only the next change.

#include "engine/core/Observable.h"

namespace Talvorin {

class LiveStreamStatus {
public:
    static Engine::Observable<bool>& OnLiveStreamAvailable();
    // Starts listening to the lobby lists (once per run).
    static void EnsureSubscribed();
    // Tells the subscribers as if a lobby list had said so; the next list's change still follows.
    static void Debug_Publish(bool live);
};

} // namespace Talvorin
