#pragma once
// Installs the layers above the core into the core's seams (managers, content backend).
namespace Talvorin {

class GameWiring {
public:
    static void Install();
};

} // namespace Talvorin
