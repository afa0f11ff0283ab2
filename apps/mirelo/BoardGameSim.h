#pragma once
// `mirelo --headless --boardgame-sim N`: N games of the sample board played inline, each
// event's log text on its own line of stdout.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace Talvorin {

class BoardGameSim {
public:
    static constexpr const char* kBundleName = "core";
    static constexpr const char* kBoardPath = "Assets/Content/BoardGame/SampleBoard.json";
    static constexpr const char* kRulesPath = "Assets/Content/BoardGame/SampleRules.json";

    // The exit code: 0 when every game ran, 1 when the sample content cannot be read.
    static int Run(int games, std::optional<std::uint32_t> seed, std::ostream& out, std::ostream& err);
};

} // namespace Talvorin
