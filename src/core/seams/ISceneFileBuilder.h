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
    // False when the text is no scene this builder can make. The text is the builder's: a built
    // scene may keep it rather than copy what it needs of it.
    virtual bool Build(std::string_view name, std::string text, Engine::Scene& scene) = 0;
};

} // namespace Talvorin
