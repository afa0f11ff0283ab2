#pragma once

#include <cstddef>
#include <string>

namespace Talvorin {

// The dailies' special scenes, in their unlock order, as the trinket list names them.
class ISpecialScenes {
public:
    virtual ~ISpecialScenes() = default;
    virtual std::size_t Count() = 0;
    // By scene name: the file name without folder and extension.
    virtual bool ContainsScene(const std::string& sceneName) = 0;
};

} // namespace Talvorin
