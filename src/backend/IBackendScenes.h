#pragma once
// The engine's scene manager as the retry loop uses it.

#include <string>

namespace Talvorin {

class IBackendScenes {
public:
    virtual ~IBackendScenes() = default;
    virtual std::string ActiveSceneName() = 0;
    // Straight through the engine, without the loading scene.
    virtual void LoadSceneDirect(const std::string& sceneName) = 0;
};

} // namespace Talvorin
