#pragma once
// One entry of the debug registry; the label names it and no two entries share one.

#include <string>

namespace Talvorin {

class IDebugItem {
public:
    virtual ~IDebugItem() = default;
    virtual const std::string& Label() const = 0;
    virtual void SetLabel(std::string label) = 0;
};

} // namespace Talvorin
