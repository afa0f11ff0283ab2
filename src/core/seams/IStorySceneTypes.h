#pragma once
// The story catalogue's answer to which scene types a story scene belongs to.

#include <string>

#include "core/app/SceneType.h"

namespace Talvorin {

class IStorySceneTypes {
public:
    virtual ~IStorySceneTypes() = default;
    virtual bool IsSceneType(SceneType sceneType, const std::string& sceneName) = 0;
};

} // namespace Talvorin
