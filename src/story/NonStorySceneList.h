#pragma once

#include <string>
#include <vector>

#include "foundation/Fields.h"
#include "story/SceneWrapper.h"

namespace Talvorin {

// The scenes that are no story scenes (title, loading, main menu).
class NonStorySceneList {
public:
    static constexpr const char* kAssetPath = "Assets/appdata/Scenes/NonStorySceneList.asset";

    std::vector<SceneWrapper> scenes;
    MIRELO_FIELDS(scenes)

    bool ContainsScene(const std::string& name) const {
        for (const auto& scene : scenes) {
            if (scene.Name() == name)
                return true;
        }
        return false;
    }
};

} // namespace Talvorin
