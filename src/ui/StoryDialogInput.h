#pragma once
// The header's way into the story dialogs, answered by the narrative layer once it is
// installed; until then the text log button and fast-forward reach nothing.

#include "foundation/Seam.h"
#include "ui/IStoryDialogInput.h"

namespace Talvorin {

class StoryDialogInput {
public:
    static Seam<IStoryDialogInput>& Get();
};

} // namespace Talvorin
