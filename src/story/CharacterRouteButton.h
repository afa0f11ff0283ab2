#pragma once
// One route button of the story home's ring: the character's portrait (grey while the route is
// locked), the lock, the banner with the route's name and progress, the "new" tag, and the
// popups it opens (UICharacterPopupSetup).

#include "core/app/Characters.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "story/UICharacterPopupSetup.h"
#include "ui/ButtonHighlight.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class ImageRespondsToButton;

class CharacterRouteButton : public Engine::Cloneable<CharacterRouteButton> {
public:
    // The material parameter that draws the portrait grey (1) or in colour (0).
    static constexpr const char* kEffect = "_Effect";
    // Any started route shows at least a sliver of progress.
    static constexpr float kMinProgressFill = 0.078f;

    Engine::Ref<ImageRespondsToButton> mainImage;
    Engine::Ref<Engine::Button> mainButton;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> newTag;
    Engine::Ref<Engine::Image> lockedImage;
    Engine::Ref<Engine::GameObject> infoBannerGroup;
    Engine::Ref<Engine::GameObject> progressGroup;
    Engine::Ref<Engine::Image> progressFill;
    Engine::Ref<Engine::GameObject> completedLabelGroup;
    Engine::Ref<Engine::GameObject> ongoingLabelGroup;
    Engine::Ref<Engine::TextLabel> completedLabelText;
    Engine::Ref<Engine::TextLabel> ongoingLabelText;
    Engine::Ref<UICharacterPopupSetup> characterPopupPositionInfo;
    ButtonHighlight spriteStates;

    void Setup(Characters c, const ButtonHighlight& sprites, bool locked);
    void EnableBanner(bool enable, Characters c, float progress);
    void SetNameLabel(bool completed, Characters c);
    void EnableNewTag(bool on);
    void EnableHighlight(bool highlighted);
    void ResetImageToGrey();
    Engine::Tween AnimationImageToColor(float duration);

    Characters character() const { return mCharacter; }
    Engine::Button* MainButton() const { return mainButton.Get(); }
    Engine::CanvasGroup* CG() const { return canvasGroup.Get(); }
    Engine::RectTransform* RT() const;
    UICharacterPopupSetup* PINFO() const { return characterPopupPositionInfo.Get(); }
    // How grey the portrait is drawn now.
    float EffectAmount() const;

    void Awake() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    void SetEffect(float amount);

    Characters mCharacter = Characters::None;
};

} // namespace Talvorin
