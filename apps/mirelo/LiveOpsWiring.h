#pragma once

namespace Talvorin {

// Plugs the live side into the core's seams.
class LiveOpsWiring {
public:
    static void Install();
};

} // namespace Talvorin
