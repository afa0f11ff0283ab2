#pragma once
// Headless frames run as fast as they can, so a backend call's time-out (game time) could pass
// before the loopback service has answered in real time. Headless, each frame first waits
// (bounded, in real time) for the backend calls in flight: fake time stands still meanwhile,
// as in the tests' frame stepping.

namespace Talvorin {

class HeadlessBackendWait {
public:
    static void Install();
};

} // namespace Talvorin
