#pragma once
// Plugs the narrative engine into the game: story scene files become flowchart scenes, story
// commands reach the save records, wallet and scene flow, and the story save records and
// resumes chapters. Called once from the game's wiring.

#include <functional>

namespace Talvorin {
class AppSaveFileManager;
class SaveFileManager;
} // namespace Talvorin

namespace Tessel {

class NarrativeInstaller {
public:
    // The managers are asked for at each use: they exist only once the application manager woke.
    static void Install(std::function<Talvorin::SaveFileManager*()> storySave,
                        std::function<Talvorin::AppSaveFileManager*()> appSave);
};

} // namespace Tessel
