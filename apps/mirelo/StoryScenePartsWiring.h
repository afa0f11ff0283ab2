#pragma once
// Plugs the story scenes' own parts into the layers above the story engine: which tale is the
// crossover tale (from the route catalogue) and the tracking-consent check of a title card.

namespace Talvorin {

class StoryScenePartsWiring {
public:
    static void Install();
};

} // namespace Talvorin
