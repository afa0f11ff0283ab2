#pragma once
// Where the story layer finds the save managers; the composition root installs the providers
// (the managers exist only once the application manager has woken).

#include <functional>

#include "save/AppSaveFileManager.h"
#include "save/SaveFileManager.h"
#include "save/SessionSaveFileManager.h"

namespace Talvorin {

class StoryManagers {
public:
    static SaveFileManager* Story();
    static AppSaveFileManager* App();
    static SessionSaveFileManager* Session();
    static void Set(std::function<SaveFileManager*()> story, std::function<AppSaveFileManager*()> app,
                    std::function<SessionSaveFileManager*()> session = {});
};

} // namespace Talvorin
