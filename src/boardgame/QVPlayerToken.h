#pragma once
// One player's token on the board: its frame animation (mirrored to face where it walks), the
// marker bobbing over the human's token, the exclamation of a meeting, the glow and the tap of
// the summon choice.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Tween.h"

#include "boardgame/QVAnimationSet.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
} // namespace Engine

namespace Talvorin {

class BoardGamePlayer;

class QVPlayerToken : public Engine::Cloneable<QVPlayerToken> {
public:
    using ClipType = QVAnimationClipData::ClipType;

    Engine::Ref<Engine::Image> mainToken;
    Engine::Ref<Engine::GameObject> hoverIcon;
    Engine::Ref<Engine::Button> mainButton;
    Engine::Ref<Engine::Image> glowImage;
    Engine::Ref<Engine::TextLabel> exclamationText;

    QVPlayerToken() = default;
    // A copy is authored state only: the clone plays nothing until it is set up.
    QVPlayerToken(const QVPlayerToken& other);
    ~QVPlayerToken() override;

    void SetupToken(std::unique_ptr<QVAnimationSet> animations, std::shared_ptr<Engine::Sprite> glow,
                    BoardGamePlayer* player);
    // The token shows the new set's default frame and plays its clips from now on.
    void UpdateAvatar(std::unique_ptr<QVAnimationSet> animations);
    void SetAnimation(ClipType clip);
    // The type of the clip the set plays; None before the first.
    ClipType Animation() const;
    QVAnimationSet* Animations() const { return mAnimations.get(); }
    void UpdateSprite(const std::shared_ptr<Engine::Sprite>& sprite);
    void Hover(bool enable);
    bool Hovering() const;
    // The exclamation of a meeting; `onDone` when it has faded.
    void Alert(bool landsOnPlayer, std::function<void()> onDone);
    void EnableTap(bool tapEnabled, std::function<void()> callBack);
    void EnableGlow(bool enable);
    void SetGlowSprite(std::shared_ptr<Engine::Sprite> sprite);
    void FlipYAxis(bool flip);
    bool Flipped() const;
    void Shutdown();
    BoardGamePlayer* Player() const { return mPlayer; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    std::unique_ptr<QVAnimationSet> mAnimations;
    BoardGamePlayer* mPlayer = nullptr;
    Engine::Tween mHover;
    std::optional<float> mHoverY;
};

} // namespace Talvorin
