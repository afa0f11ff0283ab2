#pragma once
// Moves the story camera between views: at once, by panning, along a path through several
// views, by the player's swipe between two views, by a screen fade through a colour, by a
// cross-fade that lays the target view's picture over the old one, and shakes it. One move
// and one screen fade run at a time; a new one replaces the old. Stepped once a frame.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/LinearPath.h"
#include "narrative/View.h"

namespace Engine {
class Camera;
class Texture2D;
class Transform;
} // namespace Engine

namespace Tessel {

class CameraManager : public Engine::Cloneable<CameraManager> {
public:
    static CameraManager& Instance();

    static constexpr const char* kSwipePanIconPath = "Assets/Art/UI/SwipePanIcon.png";
    static constexpr int kSwipeIconSortingOrder = 31000; // below the screen fade

    // Shown while a swipe pan runs, its centre at `swipeIconPosition` (units of the screen
    // canvas's reference size, from its lower left corner). None when a swipe starts: the
    // core bundle's picture.
    std::shared_ptr<Engine::Sprite> swipePanIcon;
    Engine::Vector2 swipeIconPosition{540, 360};
    // When set, every move ends with the camera's z at `cameraZ`.
    bool setCameraZ = false;
    float cameraZ = 0;

    void Update() override;

    // A none camera warns "Camera is null" and does nothing (no arrive).
    void SetCameraPosition(Engine::Camera* camera, Engine::Vector3 position, float size);
    void PanToPosition(Engine::Camera* camera, Engine::Vector3 position, float size, float duration,
                       std::function<void()> arrive);
    void Fade(float targetAlpha, float duration, std::function<void()> done);
    void FadeToView(Engine::Camera* camera, View* view, float duration, bool fadeOut, std::function<void()> done);
    // A view without a picture logs "View <name> has no sprite renderer in hierarchy" and false
    // (the camera stays, no arrive); 0 s places the camera at once and arrives in the same step.
    bool CrossFadeToView(Engine::Camera* camera, View* view, float duration, std::function<void()> arrive);
    // From the camera through each view in turn at an even speed, size included; `arrive` at the end.
    void PanToPath(Engine::Camera* camera, const std::vector<View*>& views, float duration,
                   std::function<void()> arrive);
    // Pans to view A over `duration`, then lets the player's horizontal drag move the camera
    // between A and B (a drag across the whole screen, times `speedMultiplier`, goes all the
    // way); `arrive` once at A.
    void StartSwipePan(Engine::Camera* camera, View* viewA, View* viewB, float duration, float speedMultiplier,
                       std::function<void()> arrive);
    // The camera stays where the swipe left it.
    void StopSwipePan();
    bool SwipePanActive() const { return mMove == Move::Swipe; }
    // `vibrato` turns a second, each away from the last in a random direction (within 90 degrees
    // of straight back), dying out towards the camera's own place, where it ends.
    void Shake(Engine::Camera* camera, float duration, float amountX, float amountY, std::function<void()> done,
               int vibrato = 30);
    // Fades the first sprite renderer under `target` (none: done at once); replaces a running one.
    void Alpha(Engine::Transform& target, float targetAlpha, float duration, std::function<void()> done);
    // Fades the view's own picture out (to 0) or in (to 1, the camera placed on the view first).
    void AlphaToView(Engine::Camera* camera, View* view, float duration, bool fadeOut, std::function<void()> done);
    void Stop();

    float FadeAlpha() const { return mFadeAlpha; }
    // What screen fades show from now on (drawn by the full-screen fade); none: left as it is.
    void SetScreenFadeTexture(std::shared_ptr<Engine::Texture2D> texture);
    const std::shared_ptr<Engine::Texture2D>& ScreenFadeTexture() const { return mScreenFadeTexture; }
    // The picture of a running cross-fade and its opacity (none: no cross-fade up).
    // The swipe icon's picture: none until a swipe with an icon first shows it.
    Engine::Image* SwipeIconImage() const { return mSwipeIcon.Get(); }
    View* CrossFadeView() const { return mCrossView.Get(); }
    Engine::SpriteRenderer* CrossFadeRenderer() const { return mCrossRenderer.Get(); }
    float CrossFadeAlpha() const { return mCrossAlpha; }

private:
    enum class Move { None, Pan, Path, Swipe, Cross, Shake };

    Move mMove = Move::None;
    Engine::Ref<Engine::Camera> mCamera;
    Engine::Vector3 mFrom, mTo, mShakeHome;
    float mFromSize = 0, mToSize = 0, mDuration = 0, mTimer = 0;
    std::function<void()> mArrive;
    LinearPath mPath;
    std::vector<Engine::Vector2> mShakePoints; // offsets from home, the last one 0
    // Swipe: its views, how far from A to B (0 to 1) and the pointer of the last frame.
    Engine::Ref<View> mSwipeA, mSwipeB;
    float mSwipeAt = 0, mSwipeSpeed = 1;
    bool mSwipeDragging = false;
    Engine::Vector2 mPreviousPointer;
    Engine::Ref<View> mCrossView;
    Engine::Ref<Engine::SpriteRenderer> mCrossRenderer;
    float mCrossAlpha = 0;
    std::shared_ptr<Engine::Texture2D> mScreenFadeTexture;
    // Screen fade: up to three legs (out, jump, in).
    float mFadeAlpha = 0, mFadeFrom = 0, mFadeTo = 0, mFadeDuration = 0, mFadeTimer = 0;
    bool mFading = false;
    std::function<void()> mFadeDone;
    // View picture fade.
    Engine::Ref<Engine::SpriteRenderer> mAlphaRenderer;
    float mAlphaFrom = 0, mAlphaTo = 0, mAlphaDuration = 0, mAlphaTimer = 0;
    bool mAlphaRunning = false;
    std::function<void()> mAlphaDone;

    void StepAlpha(float dt);
    void ApplyCameraZ(Engine::Camera& camera) const;
    void StepSwipe();
    // Up while a swipe pan runs and has an icon, down otherwise.
    void ShowSwipeIcon();

    Engine::Ref<Engine::Image> mSwipeIcon; // on a canvas of its own, made on first use
};

} // namespace Tessel
