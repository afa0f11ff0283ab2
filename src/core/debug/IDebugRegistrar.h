#pragma once
// A subsystem's own debug entries, registered after the debug tools' own ones.

namespace Talvorin {

class DebugManager;

class IDebugRegistrar {
public:
    virtual ~IDebugRegistrar() = default;
    virtual void RegisterDebugEntries(DebugManager& registry) = 0;
};

} // namespace Talvorin
