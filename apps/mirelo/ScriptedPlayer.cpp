#include "ScriptedPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/ImageData.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/ModalDialog.h"
#include "ui/UIHost.h"

#include <cstdio>
#include <fstream>

namespace Talvorin {

namespace {

constexpr float kReferenceWidth = 1080;
constexpr float kReferenceHeight = 1920;

template <class Handler>
bool Handles(const Engine::GameObject& object) {
    for (const auto& component : object.components())
        if (component->isActiveAndEnabled() && dynamic_cast<const Handler*>(component.get()))
            return true;
    return false;
}

// What a press on `hit` presses, as the event system resolves it: the nearest object up
// from the hit that takes clicks, else the nearest that takes pointer downs.
const Engine::GameObject* PressedBy(const Engine::GameObject* hit) {
    for (const Engine::GameObject* o = hit; o; o = o->parent())
        if (Handles<Engine::IPointerClickHandler>(*o))
            return o;
    for (const Engine::GameObject* o = hit; o; o = o->parent())
        if (Handles<Engine::IPointerDownHandler>(*o))
            return o;
    return nullptr;
}

// "A/B/C" matches an object named C under B under A; "/A/B/C" also needs A to be a root.
bool Matches(const Engine::GameObject& object, std::string_view path) {
    const bool fromRoot = !path.empty() && path.front() == '/';
    if (fromRoot)
        path.remove_prefix(1);
    const Engine::GameObject* at = &object;
    while (!path.empty()) {
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!at || at->name() != last)
            return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        at = at->parent();
    }
    return !fromRoot || at == nullptr;
}

bool IsInteractable(const Engine::GameObject& object) {
    for (const auto& component : object.components())
        if (auto* selectable = dynamic_cast<const Engine::Selectable*>(component.get()))
            return selectable->IsInteractable();
    return true;
}

bool Shown(const Engine::Ref<Engine::Button>& button) { return button && button->gameObject().activeInHierarchy(); }

// An open dialog with a button to answer it; a busy dialog ("connecting") has none.
bool DialogAwaitsAnswer() {
    bool found = false;
    Engine::GameObject::ForEachLoaded(
        [&found](Engine::GameObject& object) {
            auto* d = found ? nullptr : object.GetComponent<ModalDialog>();
            if (d && d->isActiveAndEnabled() && !d->IsClosing())
                found = Shown(d->greenButton0) || Shown(d->greenButton1) || Shown(d->purpleButton0) ||
                        Shown(d->redButton0) || Shown(d->altCloseButton0);
        },
        false);
    return found;
}

// The story home's set-up fetches the news before it shows a popup; until it asks for an answer
// (or ends) a step would race the fetch, so it waits as it waits out a fade.
bool HomeSettingUp() { return UIHost::Get()->IsStoryHomeSettingUp() && !DialogAwaitsAnswer(); }

// Input is blocked (a fade, a transition) while the event system is off.
bool AcceptsInput() {
    const Engine::EventSystem* system = Engine::EventSystem::current();
    return system && system->isActiveAndEnabled() && !HomeSettingUp();
}

bool WritePng(const std::string& path) {
    Engine::ImageData image;
    const Engine::DisplayOptions size;
    if (!Engine::Display::RenderOffscreen(size.width, size.height, image))
        return false;
    auto png = Engine::ImageData::EncodePng(image);
    if (!png)
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out);
}

} // namespace

ScriptedPlayer::ScriptedPlayer(std::vector<InputStep> steps) : mSteps(std::move(steps)) {
    // After the display's own events (-100), before the event system reads the pointer (100).
    mInputHook = Engine::FrameHooks::Add(
        Engine::FramePhase::Input, [this] { OnInput(); }, 0);
    // After layout and drawing, before the frame's input state ends (1000).
    mRenderHook = Engine::FrameHooks::Add(
        Engine::FramePhase::Render, [this] { OnRender(); }, 500);
}

ScriptedPlayer::~ScriptedPlayer() {
    Engine::FrameHooks::Remove(mInputHook);
    Engine::FrameHooks::Remove(mRenderHook);
}

Engine::GameObject* ScriptedPlayer::FindTappable(std::string_view nameOrPath, Engine::Vector2& centre) {
    Engine::GameObject* found = nullptr;
    Engine::GameObject::ForEachLoaded(
        [&](Engine::GameObject& object) {
            if (found || !Matches(object, nameOrPath) || !IsInteractable(object))
                return;
            auto* rect = dynamic_cast<Engine::RectTransform*>(&object.transform());
            if (!rect)
                return;
            const Engine::Vector2 at = rect->WorldRect().center();
            const auto hits = Engine::Canvas::RaycastAll(at);
            // A dialog's blocker, or anything else drawn over it, takes the tap first.
            if (hits.empty() || PressedBy(hits.front().gameObject) != &object)
                return;
            found = &object;
            centre = at;
        },
        false);
    return found;
}

void ScriptedPlayer::OnInput() {
    if (mFailed)
        return;
    // A window runs no frames while paused: what the script does in the background
    // happens within the frame that paused.
    auto pausedWindow = [] { return Engine::Application::IsPaused() && !Engine::Application::IsHeadless(); };
    do {
        if (Finished())
            return;
        const InputStep& step = mSteps[mNext];
        // Each step starts on a frame after the one that completed the last.
        if (Engine::Time::FrameCount() <= mCompletedFrame && !pausedWindow())
            return;
        if (mStepStarted < 0)
            mStepStarted = Engine::Time::UnscaledTimeAsDouble();
        if (step.kind == InputStep::Kind::Screenshot)
            return; // taken once the frame is drawn
        if (!RunInputStep(step))
            return;
        Complete();
    } while (pausedWindow());
}

bool ScriptedPlayer::RunInputStep(const InputStep& step) {
    const double elapsed = Engine::Time::UnscaledTimeAsDouble() - mStepStarted;
    switch (step.kind) {
    case InputStep::Kind::TapName: {
        Engine::Vector2 at;
        if (AcceptsInput() && FindTappable(step.text, at)) {
            Engine::Input::FeedPointerDown(at);
            Engine::Input::FeedPointerUp(at);
            return true;
        }
        if (elapsed >= kTapWaitSeconds)
            Fail(step, "no active '" + step.text + "'");
        return false;
    }
    case InputStep::Kind::TapPoint: {
        if (!AcceptsInput() && elapsed < kTapWaitSeconds)
            return false;
        const Engine::Vector2 screen = Engine::Canvas::ScreenSize();
        const Engine::Vector2 at{step.x * screen.x / kReferenceWidth,
                                 (kReferenceHeight - step.y) * screen.y / kReferenceHeight};
        Engine::Input::FeedPointerDown(at);
        Engine::Input::FeedPointerUp(at);
        return true;
    }
    case InputStep::Kind::Back:
        if (!AcceptsInput() && elapsed < kTapWaitSeconds)
            return false;
        Engine::Input::FeedBack();
        return true;
    case InputStep::Kind::Wait:
        // No game time passes in a paused window.
        return elapsed >= step.seconds || (Engine::Application::IsPaused() && !Engine::Application::IsHeadless());
    case InputStep::Kind::Pause: Engine::Application::Pause(true); return true;
    case InputStep::Kind::Resume: Engine::Application::Pause(false); return true;
    case InputStep::Kind::Quit: Engine::Application::Quit(0); return true;
    case InputStep::Kind::Screenshot: return false;
    }
    return false;
}

void ScriptedPlayer::OnRender() {
    if (mFailed || Finished() || mSteps[mNext].kind != InputStep::Kind::Screenshot)
        return;
    const InputStep& step = mSteps[mNext];
    // The picture of a settled screen, not of a transition's middle.
    if (mStepStarted < 0 || (!AcceptsInput() && Engine::Time::UnscaledTimeAsDouble() - mStepStarted < kTapWaitSeconds))
        return;
    if (!WritePng(step.text)) {
        Fail(step, "cannot write the screenshot '" + step.text + "'");
        return;
    }
    Complete();
}

void ScriptedPlayer::Complete() {
    mCompletedFrame = Engine::Time::FrameCount();
    ++mNext;
    mStepStarted = -1;
}

void ScriptedPlayer::Fail(const InputStep& step, const std::string& why) {
    mFailed = true;
    std::printf("mirelo: input line %d: %s\n", step.line, why.c_str());
    std::fflush(stdout);
    Engine::Application::Quit(kExitStepFailed);
}

} // namespace Talvorin
