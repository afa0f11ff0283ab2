#pragma once
// Where the clickable and draggable objects set the hover cursor. Until the cursor service is
// installed the null one answers and the cursor stays as it is.

#include "foundation/Seam.h"
#include "narrative/IHoverCursor.h"

namespace Tessel {

class HoverCursor {
public:
    // PENDING(hover-cursor): the game's cursor service plugs in here (GameWiring).
    static Talvorin::Seam<IHoverCursor>& Service();
};

} // namespace Tessel
