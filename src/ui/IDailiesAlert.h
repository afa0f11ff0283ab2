#pragma once

namespace Talvorin {

// Whether the navigation bar's Dailies button shows its dot; the dailies answer it.
class IDailiesAlert {
public:
    virtual ~IDailiesAlert() = default;
    virtual bool ShowDailiesDot() const = 0;
};

} // namespace Talvorin
