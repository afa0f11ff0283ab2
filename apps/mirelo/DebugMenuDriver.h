#pragma once
// --debug-menu, --debug-set and --debug-press: from the first showing of the main menu, one
// action a frame through the debug menu as a tester would use it. A label without a row is
// logged and ends the run with exit code 3.

#include "LaunchOptions.h"

#include <vector>

namespace Talvorin {

class DebugMenuDriver {
public:
    static constexpr int kExitNoEntry = 3;
    static void Arm(bool keepOpen, std::vector<DebugMenuAction> actions);
    static void Disarm();
};

} // namespace Talvorin
