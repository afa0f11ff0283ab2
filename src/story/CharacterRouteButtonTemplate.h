#pragma once
// Builds one route button of the ring: portrait, lock, "new" tag, the name and progress banner
// under the portrait, and the side each character's popup opens on.

#include <string>

#include "engine/core/Vector2.h"

namespace Engine {
class GameObject;
}

namespace Talvorin {

class CharacterRouteButton;

struct CharacterRouteButtonTemplate {
    static constexpr float kSize = 150;
    static constexpr const char* kLock = "Assets/Art/Icons/Lock.png";
    static constexpr const char* kBanner = "Assets/Art/Story/RouteBanner.png";
    static constexpr const char* kNewTag = "Assets/Art/Story/RouteNewTag.png";
    // The portraits the ring falls back on when its entry names no sprites.
    static constexpr const char* kPortraitFolder = "Assets/Art/BoardGame/AvatarIcons/";

    static CharacterRouteButton& Build(Engine::GameObject& parent, std::string name, Engine::Vector2 position,
                                       const std::string& characterName);
};

} // namespace Talvorin
