/*
 * Tag lookup by a full walk of the loaded scenes on each call, with no index kept between calls.
 */
#include "engine/core/GameObject.h"

namespace Engine {

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    ForEachLoaded(
        [&](GameObject& object) {
            if (object.CompareTag(tag))
                found.push_back(&object);
        },
        false);
    return found;
}

} // namespace Engine
