#pragma once

#include <cstdint>
#include <string_view>

namespace Talvorin {

// The variable setters of a story flowchart, as the save managers use them.
class IFlowchartVariables {
public:
    virtual ~IFlowchartVariables() = default;
    virtual void SetStringVariable(std::string_view key, std::string_view value) = 0;
    virtual void SetIntegerVariable(std::string_view key, std::int32_t value) = 0;
};

} // namespace Talvorin
