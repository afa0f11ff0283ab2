#pragma once
// What the player sees of a story scene beyond the world's backgrounds: the say dialog (name
// in the speaker's colour, the typed text; a tap moves on), the choice buttons (the priced look
// with coin and cost, skins, the grey look, the timer bar), the picture of a running cross-fade
// and the screen fade. It only reflects the dialogs' state and hands taps back to them.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Tessel {

class StoryView : public Engine::Cloneable<StoryView> {
public:
    static constexpr const char* kTemplatePath = "Assets/Prefabs/Story/StoryView.prefab";
    static constexpr int kSortingOrder = 20;
    static constexpr std::size_t kButtons = 6;
    // The priced options' look.
    static constexpr const char* kJuicyBackground = "Assets/Art/Story/TalesButtonHighlighted.png";
    static constexpr const char* kJuicyPressed = "Assets/Art/Story/UprightBanner.png";
    static constexpr const char* kJuicyDisabled = "Assets/Art/Story/TalesButtonLocked.png";
    static constexpr std::array<std::string_view, 3> kLoaded = {kJuicyBackground, kJuicyPressed, kJuicyDisabled};

    struct OptionButton {
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Image> image;
        Engine::Ref<Engine::TextLabel> label;         // the text filling the button
        Engine::Ref<Engine::TextLabel> labelWithIcon; // the text beside a price
        Engine::Ref<Engine::TextLabel> cost;
        Engine::Ref<Engine::Image> icon; // the coin right of the cost
        std::shared_ptr<Engine::Sprite> juicyBackground;
        Engine::SpriteState juicySpriteStates;
    };

    Engine::Ref<Engine::CanvasGroup> sayGroup;
    Engine::Ref<Engine::Button> sayButton;
    Engine::Ref<Engine::TextLabel> nameLabel;
    Engine::Ref<Engine::TextLabel> storyLabel;
    Engine::Ref<Engine::Image> characterImage; // the say dialog's own picture, left of the text
    Engine::Ref<Engine::Image> crossFade;
    Engine::Ref<Engine::Image> timerBar;
    std::array<OptionButton, kButtons> options;

    // Registers the template builder (once per process reset).
    static void Register();

    void Awake() override;
    void LateUpdate() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void ShowSay();
    void ShowMenu();
    void ShowCamera();

    // A skinned option's look: background, then the highlighted, pressed, selected and disabled
    // pictures.
    using Skin = std::array<std::string, 5>;
    // A button's pictures: the priced look, a skin, or (neither) the button's own.
    struct Look {
        bool juicy = false;
        Skin skin;
        bool operator==(const Look&) const = default;
    };
    void ApplyLook(std::size_t slot, const Look& look);
    void ApplySkin(std::size_t slot, const Skin& skin);

    // The story text's place as built, restored when no character image shows.
    Engine::Vector2 mStoryTextPosition;
    Engine::Vector2 mStoryTextSize;
    std::string mShownImage;

    std::array<std::size_t, kButtons> mOptionIndex{};
    std::array<Look, kButtons> mLooks;
    // Each button's own state pictures, for a skin that leaves a state unset.
    std::array<Engine::SpriteState, kButtons> mNormalStates;
    std::array<std::shared_ptr<Engine::Sprite>, kButtons> mNormalBackgrounds;
    std::array<Engine::Selectable::Transition, kButtons> mNormalTransitions{};
};

} // namespace Tessel
