#pragma once
// What follows a successful cloud load: record version updates (uploaded when they changed
// something), the first-time coins and keys, the new-content flags, the board game's daily
// plays, the reader segments, then key regeneration.

#include <functional>

namespace Talvorin {

class AppSaveFileManager;
class SaveFileManager;

class PostLoadProcessing {
public:
    // checkForNewContent: the daily features' new-content flags (none in bare runs).
    static void Run(AppSaveFileManager* app, SaveFileManager* story, const std::function<void()>& checkForNewContent);
};

} // namespace Talvorin
