/*
 * Strips an asset path down: "Assets/Scenes/title.scene" gives "Scenes/title".
 */
#include "story/SceneWrapper.h"

namespace Talvorin {

std::string SceneWrapper::NameWithPath() const {
    std::string path = mName;
    for (auto at = path.find("Assets/"); at != std::string::npos; at = path.find("Assets/"))
        path.erase(at, 7);
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder name and is kept.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        path.erase(dot);
    return path;
}

} // namespace Talvorin
