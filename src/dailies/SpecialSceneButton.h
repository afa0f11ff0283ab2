#pragma once
// A special scene's button on the trinket grid: locked (dimmed while another scene is the
// target), its lock burning away as it unlocks, then unlocked (highlighted while new), when a
// tap starts the scene.

#include <memory>
#include <string>
#include <vector>

#include "dailies/TrinketListData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "ui/ButtonHighlight.h"

namespace Engine {
class Graphic;
class Material;
} // namespace Engine

namespace Talvorin {

class SpecialSceneButton : public Engine::Cloneable<SpecialSceneButton> {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Dailies/SpecialSceneButton.prefab";
    // The lock caption's glow colour; text draws without materials, so a gradient of it
    // stands for the glow material's look.
    static constexpr const char* kGlowColor = "_GlowColor";

    Engine::Ref<Engine::Image> glowImage;
    Engine::Ref<Engine::Image> lockImageBG;
    Engine::Ref<Engine::Image> lockIcon;
    ButtonHighlight highlight;
    Engine::Ref<Engine::Button> specialButton;
    Engine::Ref<Engine::TextLabel> text;
    Engine::Ref<Engine::TextLabel> lockedText;
    std::shared_ptr<Engine::Material> EponymousDefaultMat;
    std::shared_ptr<Engine::Material> EponymousGlowMat;
    bool dimmed = false;

    void SetLocked(bool bDimmed);
    void SetLockedByCountText(const std::string& caption, bool bDimmed);
    void SetDimmed(bool bDimmed);
    // Undimmed, a tap says the scene is locked; a dimmed button keeps its taps.
    void DisplayLockedButtonTextMessage();
    void SetUnlockedViewed(const SpecialSceneUnlockData& data);
    void SetUnlockedNew(const SpecialSceneUnlockData& data);
    void PrepareForSequence();
    // The lock burns away while the title comes in and the button shakes.
    Engine::Sequence DoReveal(float duration, float shakeStrength);

    bool IsHighlighted() const { return mHighlighted; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void SetHighlighted(bool on);
    void Launch();
    // Reads every graphic's own colour once, which the dimming then darkens.
    void ReadBaseColours();

    SpecialSceneUnlockData mData;
    bool mHighlighted = false;
    bool mColoursRead = false;
    std::vector<Engine::Ref<Engine::Graphic>> mGraphics;
    std::vector<Engine::Color> mBaseColours;
};

} // namespace Talvorin
