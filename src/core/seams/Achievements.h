/*
 * Declares the one accessor through which callers reach the shared achievement seam.
 */
#pragma once

#include "core/seams/IAchievementManager.h"
#include "foundation/Seam.h"

namespace Talvorin {

class Achievements {
public:
    static Seam<IAchievementManager>& Service();
};

} // namespace Talvorin
