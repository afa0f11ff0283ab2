#pragma once
// Lays a checked story scene out as objects of the scene being built: the flowchart with its
// variables, blocks and commands, the say and choice dialogs, characters and named objects.

#include <string>

#include "engine/scenefile/SceneDocument.h"
#include "narrative/SceneObjects.h"

namespace Tessel {

class StorySceneBuilder {
public:
    // False with `error` set when a command cannot be built; nothing is left half-made then.
    static bool Build(const Engine::SceneDocument& document, SceneObjects& objects, std::string& error);
};

} // namespace Tessel
