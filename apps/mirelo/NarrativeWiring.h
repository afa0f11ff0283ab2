#pragma once
// Plugs what the story engine reports into the layers beside it: the choice analytics with
// the route info of the playing scene, and the route book whose owners pick priced choices free.

namespace Talvorin {

class NarrativeWiring {
public:
    static void Install();
};

} // namespace Talvorin
