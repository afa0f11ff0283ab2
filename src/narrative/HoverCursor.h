#pragma once
// The cursor while the pointer is over a clickable or draggable object that names one: its
// picture (hot spot at the top left), and the cursor from before once the pointer leaves.

#include <string>

namespace Tessel {

class HoverCursor {
public:
    // A content path; a picture that does not load (logged) leaves the cursor as it is.
    static void Show(const std::string& texture);
    static void Hide();
};

} // namespace Tessel
