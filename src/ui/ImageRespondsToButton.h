#pragma once
// An image that follows a button's visual state: a sprite per state, or, where a state has
// none and the backup tint is on, the normal sprite tinted for that state.

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ButtonEventEmitter.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Talvorin {

struct ButtonHighlight;

class ImageRespondsToButton : public Engine::Cloneable<ImageRespondsToButton> {
public:
    Engine::Ref<ButtonEventEmitter> button;
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Engine::Sprite> sprNormal, sprPressed, sprHighlighted, sprDisabled;
    bool useBackupColorTint = false;
    Engine::Color backupPressedTint{0.78f, 0.78f, 0.78f, 1};
    Engine::Color backupHighlightedTint{0.96f, 0.96f, 0.96f, 1};
    Engine::Color backupDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    Engine::Color defaultColor = Engine::Color::White();

    Engine::Image* TargetImage() const { return image.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

    void HandleButtonTransition(SelectionStatePublic state, bool instant);
    void HandleButtonTransitionTint(SelectionStatePublic state, bool instant);
    void UpdateHighlights(const ButtonHighlight& highlight, bool highlighted);

private:
    Engine::Delegate<void(SelectionStatePublic, bool)>::Token mToken = 0;
};

} // namespace Talvorin
