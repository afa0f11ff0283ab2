#pragma once
// Lays a checked story scene out as objects of the scene being built: the flowchart with its
// variables, blocks and commands, the say and choice dialogs, characters and named objects.

#include <memory>
#include <string>
#include <string_view>

#include "engine/scenefile/SceneCheckContext.h"
#include "engine/scenefile/SceneDocument.h"
#include "narrative/SceneObjects.h"

namespace Tessel {

class StorySceneBuilder {
public:
    // False with `error` set when a command cannot be built; nothing is left half-made then.
    // `fileText`: the text `document` was read from with TextUse::Borrowed; the commands' texts
    // that lie in it are then views of it (the flowchart keeps it) instead of copies.
    static bool Build(const Engine::SceneDocument& document, SceneObjects& objects, std::string& error,
                      std::shared_ptr<const std::string> fileText = nullptr);
    // The game's loader: reads the scene file `fileText` (named `file` in faults) and builds it;
    // the read scene goes once its objects are built. False with `error` set (the reader's
    // words, or Build's) when the scene is refused; nothing is left then.
    static bool Load(std::shared_ptr<const std::string> fileText, std::string_view file,
                     const Engine::SceneCheckContext& context, SceneObjects& objects, std::string& error);
};

} // namespace Tessel
