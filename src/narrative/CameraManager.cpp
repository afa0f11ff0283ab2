/*
 * Moves the story camera between views and runs the fades that go with it. The public calls mostly
 * just record a start, a target and a callback; Update then advances them each frame and runs the
 * callback at the end. One camera move runs at a time, held in mMove with a shared timer, duration
 * and arrival callback, so a new move replaces the old one. The screen fade and the picture alpha
 * have their own timers and can run beside a move.
 */
#include "narrative/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FullScreenFade.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/StoryServices.h"
#include "narrative/TesselManager.h"
#include "narrative/View.h"

namespace Tessel {

namespace {

Engine::Ref<CameraManager>& Shared() {
    static Engine::Ref<CameraManager> instance;
    // Clearing the reference on a reset makes the next Instance call add a new component.
    static const Engine::ResetRegistration reset{"Tessel::CameraManager",
                                                 [] { instance = Engine::Ref<CameraManager>(); }};
    return instance;
}

bool CameraGiven(Engine::Camera* camera) {
    if (!camera)
        Engine::Debug::LogWarning("Camera is null");
    return camera != nullptr;
}

// Eases in and out, with no speed at either end: 0.25 gives 0.15625, 0.5 gives 0.5.
float SmoothStep(float t) { return t * t * (3 - 2 * t); }

void Call(std::function<void()>& action) {
    // The callback leaves its member before it runs, so it can store a follow-up there. Clearing
    // the member after the call would wipe that follow-up out.
    if (auto run = std::move(action)) {
        action = nullptr;
        run();
    }
}

} // namespace

CameraManager& CameraManager::Instance() {
    auto& instance = Shared();
    if (!instance)
        instance = Engine::Ref<CameraManager>(&TesselManager::Object().AddComponent<CameraManager>());
    return *instance;
}

void CameraManager::SetCameraPosition(Engine::Camera* camera, Engine::Vector3 position, float size) {
    if (!CameraGiven(camera))
        return;
    // A jump ends the running move and drops its arrival callback without calling it.
    mMove = Move::None;
    mArrive = nullptr;
    camera->orthographicSize = size;
    const Engine::Vector3 now = camera->transform().position();
    // Only x and y come from the target. The camera keeps its depth unless setCameraZ is on, in
    // which case cameraZ replaces it.
    camera->transform().SetPosition({position.x, position.y, now.z});
    ApplyCameraZ(*camera);
}

void CameraManager::ApplyCameraZ(Engine::Camera& camera) const {
    if (!setCameraZ)
        return;
    const Engine::Vector3 at = camera.transform().position();
    camera.transform().SetPosition({at.x, at.y, cameraZ});
}

void CameraManager::SetScreenFadeTexture(std::shared_ptr<Engine::Texture2D> texture) {
    mScreenFadeTexture = std::move(texture);
    // A null texture is stored, but the full-screen fade keeps what it was showing.
    if (!mScreenFadeTexture)
        return;
    Engine::FullScreenFade& fade = Engine::FullScreenFade::Instance();
    fade.SetColor(Engine::Color::White()); // the texture carries the colour
    fade.SetTexture(mScreenFadeTexture);
}

void CameraManager::PanToPosition(Engine::Camera* camera, Engine::Vector3 position, float size, float duration,
                                  std::function<void()> arrive) {
    if (!CameraGiven(camera))
        return;
    // With no duration the camera jumps, and arrive runs inside this call rather than on a later
    // frame.
    if (duration <= 0) {
        SetCameraPosition(camera, position, size);
        if (arrive)
            arrive();
        return;
    }
    // Takes over from any move in progress, whose arrival callback is overwritten below and not
    // called.
    mMove = Move::Pan;
    mCamera = Engine::Ref<Engine::Camera>(camera);
    mFrom = camera->transform().position();
    mTo = {position.x, position.y, mFrom.z};
    mFromSize = camera->orthographicSize;
    mToSize = size;
    mDuration = duration;
    mTimer = 0;
    mArrive = std::move(arrive);
}

void CameraManager::Fade(float targetAlpha, float duration, std::function<void()> done) {
    mFading = true;
    // Starts from the alpha reached so far, so a fade that interrupts another carries on without a
    // visible step.
    mFadeFrom = mFadeAlpha;
    mFadeTo = targetAlpha;
    // Already there: done on the next frame rather than after the whole duration.
    mFadeDuration = mFadeFrom == targetAlpha ? 0 : duration;
    mFadeTimer = 0;
    mFadeDone = std::move(done);
}

void CameraManager::FadeToView(Engine::Camera* camera, View* view, float duration, bool fadeOut,
                               std::function<void()> done) {
    if (!CameraGiven(camera) || !view)
        return;
    StopSwipePan();
    mFadeAlpha = 0;
    Engine::Ref<Engine::Camera> cam(camera);
    Engine::Ref<View> target(view);
    // May run many frames later, so it holds references and tests them. If the camera or view has
    // gone, everything is stopped and done is not called.
    std::function<void()> jumpAndClear = [this, cam, target, duration, fadeOut, done]() mutable {
        if (!cam || !target) {
            Stop();
            return;
        }
        SetCameraPosition(cam.Get(), target->transform().position(), target->viewSize);
        Fade(0, fadeOut ? duration / 2 : duration, std::move(done));
    };
    // With fadeOut and a duration of 2, the alpha takes 1 s to reach 1, the camera jumps, and
    // another 1 s clears it. Without fadeOut it starts at 1 and clears over the full 2 s.
    if (fadeOut) {
        Fade(1, duration / 2, std::move(jumpAndClear));
    } else {
        mFadeAlpha = 1;
        jumpAndClear();
    }
}

// Returns false, without calling arrive, for a null camera or view, or when a sprite is needed and
// the view has none. In a timed cross fade the camera stays put while mCrossAlpha rises to 1, and
// jumps to the view only at the end.
bool CameraManager::CrossFadeToView(Engine::Camera* camera, View* view, float duration, std::function<void()> arrive) {
    if (!CameraGiven(camera) || !view)
        return false;
    StopSwipePan();
    mMove = Move::None;
    mCrossView = Engine::Ref<View>();
    mCrossRenderer = Engine::Ref<Engine::SpriteRenderer>();
    mCrossAlpha = 0;
    // So short a fade is a plain jump, which needs no sprite and is therefore handled before the
    // search for one.
    if (duration <= 0.0001f) {
        SetCameraPosition(camera, view->transform().position(), view->viewSize);
        if (arrive)
            arrive();
        return true;
    }
    Engine::SpriteRenderer* picture = view->FindSprite();
    if (!picture) {
        Engine::Debug::LogError("View " + view->gameObject().name() + " has no sprite renderer in hierarchy");
        return false;
    }
    mMove = Move::Cross;
    mCamera = Engine::Ref<Engine::Camera>(camera);
    mCrossView = Engine::Ref<View>(view);
    mCrossRenderer = Engine::Ref<Engine::SpriteRenderer>(picture);
    mDuration = duration;
    mTimer = 0;
    mArrive = std::move(arrive);
    return true;
}

void CameraManager::PanToPath(Engine::Camera* camera, const std::vector<View*>& views, float duration,
                              std::function<void()> arrive) {
    if (!CameraGiven(camera))
        return;
    std::vector<Engine::Vector3> points;
    const Engine::Vector3 from = camera->transform().position();
    // The z of each waypoint holds the orthographic size, so the size travels along the path
    // together with x and y. Update unpacks it the same way. Null views add no waypoint.
    points.push_back({from.x, from.y, camera->orthographicSize});
    for (const View* view : views) {
        if (!view)
            continue;
        const Engine::Vector3 at = view->transform().position();
        points.push_back({at.x, at.y, view->viewSize});
    }
    mMove = Move::Path;
    mCamera = Engine::Ref<Engine::Camera>(camera);
    mPath = LinearPath{};
    mPath.SetWaypoints(std::move(points));
    // A zero duration is not handled here: the next Update sees t = 1, goes to the end of the path
    // and calls arrive.
    mDuration = duration;
    mTimer = 0;
    mArrive = std::move(arrive);
}

// Works in two stages: an ordinary pan to view A, then a swipe that follows the pointer between A
// and B. The swipe has no end of its own, so arrive tells that swiping has become possible, not
// that it is over.
void CameraManager::StartSwipePan(Engine::Camera* camera, View* viewA, View* viewB, float duration,
                                  float speedMultiplier, std::function<void()> arrive) {
    if (!CameraGiven(camera) || !viewA || !viewB)
        return;
    Engine::Ref<Engine::Camera> cam(camera);
    Engine::Ref<View> a(viewA), b(viewB);
    PanToPosition(camera, viewA->transform().position(), viewA->viewSize, duration,
                  [this, cam, a, b, speedMultiplier, arrive = std::move(arrive)] {
                      if (!cam || !a || !b)
                          return;
                      // By now the pan has already put mMove back to None, so nothing overwrites
                      // the Swipe set here.
                      mMove = Move::Swipe;
                      mCamera = cam;
                      mSwipeA = a;
                      mSwipeB = b;
                      mSwipeAt = 0;
                      mSwipeSpeed = speedMultiplier;
                      mSwipeDragging = false;
                      // Loaded for the first swipe that finds no icon and then kept. Without a
                      // loader the swipe still works, only with no icon.
                      if (!swipePanIcon) {
                          if (const auto& load = StoryServices::Get().loadSprite)
                              swipePanIcon = load(kSwipePanIconPath);
                      }
                      ShowSwipeIcon();
                      if (arrive)
                          arrive();
                  });
}

void CameraManager::StopSwipePan() {
    // Other moves are left alone, so callers need not know what is running.
    if (mMove != Move::Swipe)
        return;
    mMove = Move::None;
    mSwipeA = Engine::Ref<View>();
    mSwipeB = Engine::Ref<View>();
    ShowSwipeIcon();
}

void CameraManager::ShowSwipeIcon() {
    // Brings the icon in line with the current move, whichever way that changed. The objects are
    // built only when the icon is first needed.
    const bool show = mMove == Move::Swipe && swipePanIcon;
    if (!mSwipeIcon) {
        if (!show)
            return;
        // A canvas of its own over the story, which never takes a touch: the drag is the swipe.
        Engine::GameObject* root = Engine::GameObject::Create("Swipe Icon");
        root->AddComponent<Engine::RectTransform>();
        root->AddComponent<Engine::Canvas>().sortingOrder = kSwipeIconSortingOrder;
        auto& group = root->AddComponent<Engine::CanvasGroup>();
        group.blocksRaycasts = false;
        group.interactable = false;
        Engine::GameObject* picture = Engine::GameObject::Create("Swipe Icon Picture", root);
        auto& rect = picture->AddComponent<Engine::RectTransform>();
        // Both anchors sit at {0, 0}, so swipeIconPosition is an offset from that corner.
        rect.SetAnchors({0, 0}, {0, 0});
        auto& image = picture->AddComponent<Engine::Image>();
        image.SetRaycastTarget(false);
        mSwipeIcon = Engine::Ref<Engine::Image>(&image);
    }
    // The canvas is the picture's parent, and switching it on or off takes the picture along.
    Engine::GameObject& root = mSwipeIcon->transform().parent()->gameObject();
    if (show) {
        mSwipeIcon->SetSprite(swipePanIcon);
        mSwipeIcon->SetNativeSize();
        mSwipeIcon->GetComponent<Engine::RectTransform>()->SetAnchoredPosition(swipeIconPosition);
    }
    root.SetActive(show);
}

void CameraManager::StepSwipe() {
    // With either view gone there is nothing to blend between, so the swipe ends.
    if (!mSwipeA || !mSwipeB) {
        StopSwipePan();
        return;
    }
    const Engine::Vector2 pointer = Engine::Input::mousePosition();
    // Letting go forgets the drag. Otherwise the next press would move the camera by the distance
    // between the two touches.
    if (!Engine::Input::GetMouseButton(0)) {
        mSwipeDragging = false;
        return;
    }
    if (mSwipeDragging) {
        // Dragging to the left brings B in, as a page turns.
        const float width = float(std::max(1, Engine::Screen::width()));
        // On a screen 1000 wide at speed 1, moving the pointer from 600 to 400 adds 0.2. The
        // result stays between 0, which is view A, and 1, which is view B.
        mSwipeAt = std::clamp(mSwipeAt - (pointer.x - mPreviousPointer.x) / width * mSwipeSpeed, 0.0f, 1.0f);
    }
    mSwipeDragging = true;
    mPreviousPointer = pointer;
    const Engine::Vector3 a = mSwipeA->transform().position();
    const Engine::Vector3 b = mSwipeB->transform().position();
    Engine::Transform& camera = mCamera->transform();
    // Only x, y and the size are blended; the depth is kept.
    const float z = camera.position().z;
    camera.SetPosition({a.x + (b.x - a.x) * mSwipeAt, a.y + (b.y - a.y) * mSwipeAt, z});
    mCamera->orthographicSize = mSwipeA->viewSize + (mSwipeB->viewSize - mSwipeA->viewSize) * mSwipeAt;
}

void CameraManager::Shake(Engine::Camera* camera, float duration, float amountX, float amountY,
                          std::function<void()> done, int vibrato) {
    if (!CameraGiven(camera))
        return;
    mMove = Move::Shake;
    mCamera = Engine::Ref<Engine::Camera>(camera);
    // The offsets below are added to this position, and the camera returns to it when the shake
    // ends or is stopped.
    mShakeHome = camera->transform().position();
    mDuration = duration;
    mTimer = 0;
    mArrive = std::move(done);
    // At least 2, because the strength divides by turns - 1. A vibrato of 10 over 0.5 s gives 5
    // points: four with strengths 1, 0.75, 0.5 and 0.25, then the resting point.
    const int turns = std::max(2, int(float(std::max(vibrato, 1)) * duration));
    constexpr float kDegrees = 3.14159265f / 180;
    float angle = Engine::Random::Range(0.0f, 360.0f);
    mShakePoints.clear();
    for (int i = 0; i + 1 < turns; ++i) {
        const float strength = 1 - float(i) / float(turns - 1);
        mShakePoints.push_back(
            {std::cos(angle * kDegrees) * amountX * strength, std::sin(angle * kDegrees) * amountY * strength});
        // Swings to the opposite side, give or take 90 degrees, so successive points do not line
        // up in a fixed pattern.
        angle = angle - 180 + Engine::Random::Range(-90.0f, 90.0f);
    }
    mShakePoints.push_back({0, 0});
}

void CameraManager::Alpha(Engine::Transform& target, float targetAlpha, float duration, std::function<void()> done) {
    Engine::SpriteRenderer* renderer = target.gameObject().GetComponentInChildren<Engine::SpriteRenderer>();
    // An alpha change still running is abandoned where it stands, and its callback is dropped.
    mAlphaDone = nullptr;
    mAlphaRenderer = Engine::Ref<Engine::SpriteRenderer>(renderer);
    mAlphaRunning = renderer != nullptr;
    // With no picture to fade, the call counts as finished at once.
    if (!renderer) {
        if (done)
            done();
        return;
    }
    mAlphaFrom = renderer->color.a;
    mAlphaTo = targetAlpha;
    mAlphaDuration = duration;
    mAlphaTimer = 0;
    mAlphaDone = std::move(done);
}

void CameraManager::AlphaToView(Engine::Camera* camera, View* view, float duration, bool fadeOut,
                                std::function<void()> done) {
    if (!CameraGiven(camera) || !view)
        return;
    StopSwipePan();
    // Fading in needs the camera on the view before the picture appears; fading out leaves the
    // camera where it is.
    if (!fadeOut)
        SetCameraPosition(camera, view->transform().position(), view->viewSize);
    Engine::Ref<Engine::Camera> cam(camera);
    Engine::Ref<View> target(view);
    Alpha(view->transform(), fadeOut ? 0.0f : 1.0f, duration, [this, cam, target, done = std::move(done)] {
        if (!cam || !target) {
            Stop();
            return;
        }
        if (done)
            done();
    });
}

void CameraManager::StepAlpha(float dt) {
    // Set again only if the change goes on. Clearing it before the callback matters, because done
    // may start another Alpha whose flag must survive.
    mAlphaRunning = false;
    if (!mAlphaRenderer) { // the picture went with its view
        Call(mAlphaDone);
        return;
    }
    Engine::Color& color = mAlphaRenderer->color;
    // The timer is read before it advances; equal ends finish on the first step.
    if (mAlphaFrom != mAlphaTo && mAlphaTimer < mAlphaDuration) {
        // With a duration of 1 and frames of 0.5, the first step sets the starting alpha, the
        // second the halfway value, and the third finishes.
        color.a = mAlphaFrom + (mAlphaTo - mAlphaFrom) * std::clamp(mAlphaTimer / mAlphaDuration, 0.0f, 1.0f);
        mAlphaTimer += dt;
        mAlphaRunning = true;
        return;
    }
    color.a = mAlphaTo;
    mAlphaRenderer = Engine::Ref<Engine::SpriteRenderer>();
    Call(mAlphaDone);
}

void CameraManager::Stop() {
    // A shake is cut short away from its resting place, so the camera is put back. Other moves
    // leave it where they had brought it.
    if (mMove == Move::Shake && mCamera)
        mCamera->transform().SetPosition(mShakeHome);
    mMove = Move::None;
    // Pending callbacks are discarded here, not called, so whoever waits on one gets no answer.
    mArrive = nullptr;
    mSwipeA = Engine::Ref<View>();
    mSwipeB = Engine::Ref<View>();
    mCrossView = Engine::Ref<View>();
    mCrossRenderer = Engine::Ref<Engine::SpriteRenderer>();
    mCrossAlpha = 0;
    mFading = false;
    mFadeDone = nullptr;
    mAlphaRenderer = Engine::Ref<Engine::SpriteRenderer>();
    mAlphaRunning = false;
    mAlphaDone = nullptr;
    ShowSwipeIcon();
}

void CameraManager::Update() {
    // A move that replaced the swipe takes its icon down.
    if (mMove == Move::Swipe || (mSwipeIcon && mSwipeIcon->transform().parent()->gameObject().activeSelf()))
        ShowSwipeIcon();
    const float dt = Engine::Time::DeltaTime();
    if (mFading) {
        mFadeTimer += dt;
        const float t = mFadeDuration > 0 ? std::clamp(mFadeTimer / mFadeDuration, 0.0f, 1.0f) : 1.0f;
        mFadeAlpha = mFadeFrom + (mFadeTo - mFadeFrom) * t;
        if (t >= 1) {
            mFadeAlpha = mFadeTo;
            // Turned off before the callback, since the one from FadeToView starts the second fade
            // from inside it.
            mFading = false;
            Call(mFadeDone);
        }
    }
    if (mAlphaRunning)
        StepAlpha(dt);
    if (mMove == Move::None)
        return;
    // A move cannot go on without its camera. Stop also ends a screen fade or alpha change in
    // progress.
    if (!mCamera) {
        Stop();
        return;
    }
    if (mMove == Move::Swipe) {
        StepSwipe();
        return;
    }
    // Holding the timer at the duration makes the last t exactly 1, which the end checks below
    // depend on.
    mTimer = std::min(mTimer + dt, mDuration);
    const float t = mDuration > 0 ? mTimer / mDuration : 1.0f;
    Engine::Transform& camera = mCamera->transform();
    switch (mMove) {
    case Move::Pan: {
        // Position and size share the eased value, so they start, slow down and arrive together.
        const float s = SmoothStep(t);
        mCamera->orthographicSize = mFromSize + (mToSize - mFromSize) * s;
        camera.SetPosition({mFrom.x + (mTo.x - mFrom.x) * s, mFrom.y + (mTo.y - mFrom.y) * s, mFrom.z});
        // The depth stays at its starting value during the pan; cameraZ applies only on arrival.
        if (t >= 1)
            ApplyCameraZ(*mCamera);
        break;
    }
    case Move::Path: {
        const Engine::Vector3 point = mPath.GetPoint(t);
        camera.SetPosition({point.x, point.y, camera.position().z});
        mCamera->orthographicSize = point.z;
        break;
    }
    case Move::Cross:
        if (!mCrossView) {
            Stop();
            return;
        }
        mCrossAlpha = t;
        if (t >= 1) {
            View* view = mCrossView.Get();
            // Taken out now because SetCameraPosition below clears mArrive.
            auto arrive = std::move(mArrive);
            mCrossView = Engine::Ref<View>();
            mCrossRenderer = Engine::Ref<Engine::SpriteRenderer>();
            mCrossAlpha = 0;
            SetCameraPosition(mCamera.Get(), view->transform().position(), view->viewSize);
            if (arrive)
                arrive();
            // Leaves before the common ending, which would cancel a move that arrive has just
            // started.
            return;
        }
        break;
    case Move::Shake: {
        // Each leg gets an equal share of the time. With 5 points and t = 0.5, at is 2.5, halfway
        // from point 1 to point 2 counting from 0. At t = 1 the leg is held at 4 and u at 1, which
        // is the resting point.
        const float at = t * float(mShakePoints.size());
        const std::size_t leg = std::min(std::size_t(at), mShakePoints.size() - 1);
        const Engine::Vector2 from = leg == 0 ? Engine::Vector2{} : mShakePoints[leg - 1];
        const Engine::Vector2 to = mShakePoints[leg];
        const float u = std::clamp(at - float(leg), 0.0f, 1.0f);
        camera.SetPosition(
            {mShakeHome.x + from.x + (to.x - from.x) * u, mShakeHome.y + from.y + (to.y - from.y) * u, mShakeHome.z});
        if (t >= 1)
            camera.SetPosition(mShakeHome);
        break;
    }
    case Move::Swipe:
    case Move::None: break;
    }
    if (t >= 1) {
        // Set before the callback, which may start the next move: StartSwipePan switches to Swipe
        // from there, and a later reset would undo it.
        mMove = Move::None;
        Call(mArrive);
    }
}

} // namespace Tessel
