#pragma once
// One player's token on the board: its picture (mirrored to face where it walks), the marker
// bobbing over the human's token, the exclamation of a meeting and the tap of the summon choice.

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/ReferenceVisitor.h"
#include "engine/tween/Tween.h"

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
    enum class ClipType { None = -1, Idle = 0, Walk = 1 };

    Engine::Ref<Engine::Image> mainToken;
    Engine::Ref<Engine::GameObject> hoverIcon;
    Engine::Ref<Engine::Button> mainButton;
    Engine::Ref<Engine::TextLabel> exclamationText;

    void SetupToken(std::shared_ptr<Engine::Sprite> sprite, BoardGamePlayer* player);
    void SetAnimation(ClipType clip);
    ClipType Animation() const { return mClip; }
    void Hover(bool enable);
    bool Hovering() const;
    // The exclamation of a meeting; `onDone` when it has faded.
    void Alert(bool landsOnPlayer, std::function<void()> onDone);
    void EnableTap(bool tapEnabled, std::function<void()> callBack);
    void FlipYAxis(bool flip);
    bool Flipped() const;
    void Shutdown();
    BoardGamePlayer* Player() const { return mPlayer; }

    void VisitReferences(Engine::ReferenceVisitor& visitor) override;

private:
    BoardGamePlayer* mPlayer = nullptr;
    ClipType mClip = ClipType::None;
    Engine::Tween mHover;
    Engine::Tween mWalk;
    std::optional<float> mHoverY;
};

} // namespace Talvorin
