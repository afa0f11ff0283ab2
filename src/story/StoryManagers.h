#pragma once
// Where the story layer finds the save managers; the composition root installs the providers
// (the managers exist only once the application manager has woken).

#include <functional>

#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"

namespace Talvorin {

class StoryManagers {
public:
    static SaveFileManager* Story();
    static AppSaveFileManager* App();
    static void Set(std::function<SaveFileManager*()> story, std::function<AppSaveFileManager*()> app);
};

} // namespace Talvorin
