#pragma once

namespace Talvorin {

// The server clock writes its detailed diagnostics only when this is true.
class TimeEnvironment {
public:
    static constexpr bool VERBOSE = false;
    static constexpr bool Verbose() { return VERBOSE; }
};

} // namespace Talvorin
