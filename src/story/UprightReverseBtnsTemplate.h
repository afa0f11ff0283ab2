#pragma once
// Lays out a finale section header: the upright and the reversed banner buttons with their
// seals and the section background behind them.

#include <array>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Talvorin {

class UprightReverseBtns;

class UprightReverseBtnsTemplate {
public:
    static constexpr float kWidth = 900.0f;
    static constexpr float kBannerWidth = 760.0f;
    static constexpr float kBannerHeight = 110.0f;
    static constexpr float kSealSize = 72.0f;
    static constexpr float kBackgroundWidth = 880.0f;

    static constexpr const char* kUprightBanner = "Assets/Art/Story/UprightBanner.png";
    static constexpr const char* kReverseBanner = "Assets/Art/Story/ReverseBanner.png";
    static constexpr const char* kCompletedBanner = "Assets/Art/Story/CompletedBanner.png";
    static constexpr const char* kUprightSealLocked = "Assets/Art/Story/UprightSealLocked.png";
    static constexpr const char* kUprightSealUnlocked = "Assets/Art/Story/UprightSealUnlocked.png";
    static constexpr const char* kUprightSealCompleted = "Assets/Art/Story/UprightSealCompleted.png";
    static constexpr const char* kReverseSealLocked = "Assets/Art/Story/ReverseSealLocked.png";
    static constexpr const char* kReverseSealUnlocked = "Assets/Art/Story/ReverseSealUnlocked.png";
    static constexpr const char* kReverseSealCompleted = "Assets/Art/Story/ReverseSealCompleted.png";
    static constexpr const char* kUprightBackground = "Assets/Art/Story/UprightSectionBackground.png";
    static constexpr const char* kReverseBackground = "Assets/Art/Story/ReverseSectionBackground.png";
    // Every picture above, for the bundle check.
    static constexpr std::array<std::string_view, 11> kSprites = {
        kUprightBanner,        kReverseBanner,        kCompletedBanner,   kUprightSealLocked,
        kUprightSealUnlocked,  kUprightSealCompleted, kReverseSealLocked, kReverseSealUnlocked,
        kReverseSealCompleted, kUprightBackground,    kReverseBackground,
    };

    // A header under `parent`, shown as neither ending until it is set up.
    static UprightReverseBtns& Build(Engine::GameObject& parent);
};

} // namespace Talvorin
