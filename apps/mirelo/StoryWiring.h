#pragma once
// Plugs the story layer (catalogue, chapter flow, story screens) into the seams below it.

#include <memory>

namespace Talvorin {

class SaveLayerManagers;

class StoryWiring {
public:
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);
};

} // namespace Talvorin
