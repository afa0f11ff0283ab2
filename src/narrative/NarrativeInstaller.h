#pragma once
// Plugs the narrative engine into the game: story scene files become flowchart scenes, story
// commands reach the save records, wallet and scene flow, and the story save records and
// resumes chapters. Called once from the game's wiring.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/app/Characters.h"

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

    // The route book the playing scene belongs to; none outside the routes. Its priced
    // choices are free once the player owns that book.
    struct SceneBook {
        Talvorin::Characters character;
        std::int32_t book = -1;
    };
    static void SetSceneBookSource(std::function<std::optional<SceneBook>()> source);
};

} // namespace Tessel
