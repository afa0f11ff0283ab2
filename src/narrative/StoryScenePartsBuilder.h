#pragma once
// Builds a read scene's custom tags and story components (title card, ambient particle view,
// back-button enabler), each on an object of its own made by `make`.

#include <functional>
#include <string>

#include "engine/scenefile/SceneDocument.h"
#include "narrative/SceneObjects.h"

namespace Tessel {

class StoryScenePartsBuilder {
public:
    using MakeObject = std::function<Engine::GameObject*(const std::string& name)>;
    // After the scene's objects are made: a title card finds its button among them.
    static void Build(const Engine::SceneDocument& document, const SceneObjects& objects, const MakeObject& make);
};

} // namespace Tessel
