#pragma once

#include <string>

namespace Tessel {

// The pointer's look while it is over a clickable or draggable object of a story scene.
class IHoverCursor {
public:
    virtual ~IHoverCursor() = default;
    // A cursor texture (content path) while hovering; empty brings the default cursor back.
    virtual void SetHoverCursor(const std::string& texture) = 0;
};

} // namespace Tessel
