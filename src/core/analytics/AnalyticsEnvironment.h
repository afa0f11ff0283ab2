#pragma once

namespace Talvorin {

// Build flags: live builds send to the production sinks and use the stored analytics id.
class AnalyticsEnvironment {
public:
    static constexpr bool IS_LIVE = true;
    static constexpr bool IS_EDITOR = false;
    static constexpr bool IsLive() { return IS_LIVE; }
    static constexpr bool IsEditor() { return IS_EDITOR; }
};

} // namespace Talvorin
