#pragma once
// Builds the objects of a scene file from a loaded bundle.

#include <string>
#include <string_view>

namespace Engine {
class Scene;
}

namespace Talvorin {

class ISceneFileBuilder {
public:
    virtual ~ISceneFileBuilder() = default;
    // False when the text is no scene this builder can make.
    virtual bool Build(std::string_view name, const std::string& text, Engine::Scene& scene) = 0;
};

} // namespace Talvorin
