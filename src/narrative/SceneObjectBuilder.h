#pragma once
// Lays the "objects" section of a read scene out as engine objects of their kinds.

#include <vector>

#include "engine/scenefile/SceneDocument.h"
#include "narrative/SceneObjects.h"

namespace Tessel {

class SceneObjectBuilder {
public:
    // Every object made is added to `made` (inactive, as the scene builder wakes them) and to
    // `objects` by name and kind.
    static void Build(const std::vector<Engine::SceneDocument::Object>& list, SceneObjects& objects,
                      std::vector<Engine::GameObject*>& made);
};

} // namespace Tessel
