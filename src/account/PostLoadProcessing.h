#pragma once
// What follows a successful cloud load: record version updates (uploaded when they changed
// something), the first-time coins and keys, the reader segments, then key regeneration.

#include <functional>

namespace Talvorin {

class AppSaveFileManager;
class SaveFileManager;

class PostLoadProcessing {
public:
    static void Run(AppSaveFileManager* app, SaveFileManager* story);
};

} // namespace Talvorin
