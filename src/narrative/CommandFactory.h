#pragma once
// Makes the runtime command of a checked scene command. The scene reader has checked names,
// types and references already; a type the engine cannot run yet is refused here.

#include <string>
#include <string_view>

#include "engine/scenefile/SceneDocument.h"
#include "narrative/Command.h"
#include "narrative/CommandStore.h"
#include "narrative/SceneObjects.h"

namespace Tessel {

class CommandFactory {
public:
    // None, with `error` set, for a type this engine does not build. The command and the texts
    // it keeps are made in `store`.
    static CommandPtr Create(const Engine::SceneDocument::Command& data, const SceneObjects& objects,
                             CommandStore& store, std::string& error);
    // Whether a maker exists for the type.
    static bool Builds(std::string_view type);
};

} // namespace Tessel
