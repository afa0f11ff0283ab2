/*
 * Gives callers one shared access point to the home set-up service.
 */
#pragma once

#include "core/seams/IStoryHomeSetup.h"
#include "foundation/Seam.h"

namespace Talvorin {

class StoryHomeSetup {
public:
    static Seam<IStoryHomeSetup>& Service();
};

} // namespace Talvorin
