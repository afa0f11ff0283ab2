#pragma once
// The board game's plugs into the layers below it.

#include <memory>

namespace Talvorin {

class SaveLayerManagers;

class BoardGameWiring {
public:
    static void Install(const std::shared_ptr<SaveLayerManagers>& managers);
};

} // namespace Talvorin
