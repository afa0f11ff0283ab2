#pragma once
// Lays out the Bio tab: the portrait with its tap, the name, the description and the tap's
// particle effects.

#include <array>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class BioView;

class BioTemplate {
public:
    static constexpr const char* kHeartSprite = "Assets/Art/Story/BioHeart.png";
    static constexpr const char* kGlowSprite = "Assets/Art/Story/BioGlow.png";
    static constexpr const char* kSparkleSprite = "Assets/Art/Story/BioSparkle.png";
    static constexpr std::array<std::string_view, 3> kLoaded = {kHeartSprite, kGlowSprite, kSparkleSprite};

    // Inactive, under `parent`.
    static BioView& Build(Engine::GameObject& parent);
};

} // namespace Talvorin
