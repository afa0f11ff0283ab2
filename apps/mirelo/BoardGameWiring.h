#pragma once
// The board game's plugs into the layers below it.

#include <memory>

namespace Talvorin {

class SaveLayerManagers;
struct LaunchOptions;

class BoardGameWiring {
public:
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);
    // The command line's seed and autoplay.
    static void Launch(const LaunchOptions& options);
};

} // namespace Talvorin
