#pragma once
// The cursor while the pointer is over a clickable or draggable object that names one: its
// picture (hot spot at the top left), and the cursor from before once the pointer leaves.
// Each object keeps one; of two that overlap, the one that showed its cursor last owns it,
// so the other's leaving does not take it down.

#include <string>

namespace Tessel {

class HoverCursor {
public:
    HoverCursor() = default;
    // A copy is not over anything.
    HoverCursor(const HoverCursor&) {}
    HoverCursor& operator=(const HoverCursor&) { return *this; }

    // `texture`: a content path; a picture that does not load (logged) leaves the cursor as it is.
    void Set(bool on, const std::string& texture);

private:
    void Show(const std::string& texture);
    void Hide();

    bool mOn = false;
};

} // namespace Tessel
