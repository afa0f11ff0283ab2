#pragma once
// A handle to a running tween or sequence. Handles are small values: copying one does
// not copy the tween, and a handle whose tween was killed (or completed and auto-killed)
// turns inactive; every call on it is then ignored.
//
//   DOFade(group, 0.0f, 0.3f).SetEase(Ease::OutQuad).OnComplete([this] { Hide(); });
//   co_await DOScale(transform(), 1.2f, 0.2f).AwaitCompletion();
//
// Settings are read when the tween starts (after its delay), so chain them at once.

#include "engine/core/Task.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace Engine {

class Object;
class AnimationCurve;
class Tween;
class Sequence;

using TweenCallback = std::function<void()>;
// A custom ease: the eased fraction at `time` seconds of `duration` (it may leave 0..1 and end
// anywhere, as a shake that returns to its start does).
using EaseFunction = std::function<float(float time, float duration, float overshootOrAmplitude, float period)>;

namespace Detail {

struct TweenHandle {
    std::uint32_t slot = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
};

enum class TweenEvent { Start, Update, StepComplete, Complete, Kill };

// What the handle calls; implemented by the tween manager.
struct TweenOps {
    static bool IsActive(TweenHandle h);
    static bool IsPlaying(TweenHandle h);
    static bool IsComplete(TweenHandle h);
    static float Duration(TweenHandle h, bool includeLoops);
    static float Elapsed(TweenHandle h, bool includeLoops);
    static int CompletedLoops(TweenHandle h);
    static void SetEase(TweenHandle h, Ease ease, float overshoot, float period);
    static void SetEaseCurve(TweenHandle h, const AnimationCurve& curve);
    static void SetEaseFunction(TweenHandle h, EaseFunction ease);
    static void SetDelay(TweenHandle h, float seconds);
    static void SetLoops(TweenHandle h, int loops, LoopType type);
    static void SetId(TweenHandle h, std::int64_t id);
    static void SetId(TweenHandle h, std::string_view id);
    static void SetTarget(TweenHandle h, const Object* target);
    static void SetTargetKey(TweenHandle h, const void* key);
    static void SetAutoKill(TweenHandle h, bool autoKill);
    static void SetRelative(TweenHandle h, bool relative);
    static void SetUpdate(TweenHandle h, bool unscaled);
    static void SetCallback(TweenHandle h, TweenEvent event, TweenCallback callback);
    static void From(TweenHandle h, bool relative);
    static void Play(TweenHandle h);
    static void Pause(TweenHandle h);
    static void Restart(TweenHandle h, bool includeDelay);
    static void Complete(TweenHandle h, bool withCallbacks);
    static void Kill(TweenHandle h, bool complete);
    static void Goto(TweenHandle h, float seconds, bool andPlay);
    static Task<void> AwaitCompletion(TweenHandle h);
};

} // namespace Detail

template <class Self>
class TweenBase {
public:
    // False once killed (also by auto-kill after completing).
    bool IsActive() const { return Detail::TweenOps::IsActive(mHandle); }
    bool IsPlaying() const { return Detail::TweenOps::IsPlaying(mHandle); }
    bool IsComplete() const { return Detail::TweenOps::IsComplete(mHandle); }
    // Seconds, without the delay; an infinite loop counts as one loop.
    float Duration(bool includeLoops = true) const { return Detail::TweenOps::Duration(mHandle, includeLoops); }
    float Elapsed(bool includeLoops = true) const { return Detail::TweenOps::Elapsed(mHandle, includeLoops); }
    int CompletedLoops() const { return Detail::TweenOps::CompletedLoops(mHandle); }

    Self& SetEase(Ease ease, float overshoot = 1.70158f) {
        return Set(&Detail::TweenOps::SetEase, ease, overshoot, 0.0f);
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        return Set(&Detail::TweenOps::SetEase, ease, amplitude, period);
    }
    Self& SetEase(const AnimationCurve& curve) { return Set(&Detail::TweenOps::SetEaseCurve, curve); }
    Self& SetEase(EaseFunction ease) { return Set(&Detail::TweenOps::SetEaseFunction, std::move(ease)); }
    Self& SetDelay(float seconds) { return Set(&Detail::TweenOps::SetDelay, seconds); }
    // -1 loops for ever.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set(&Detail::TweenOps::SetLoops, loops, type);
    }
    Self& SetId(int id) {
        Detail::TweenOps::SetId(mHandle, static_cast<std::int64_t>(id));
        return Me();
    }
    Self& SetId(std::string_view id) {
        Detail::TweenOps::SetId(mHandle, id);
        return Me();
    }
    // What Kill/Complete/IsTweening by target find it by; an engine object also ends
    // the tween (silently) once it is destroyed.
    Self& SetTarget(const Object* target) { return Set(&Detail::TweenOps::SetTarget, target); }
    Self& SetTarget(const void* key) { return Set(&Detail::TweenOps::SetTargetKey, key); }
    // On by default: killed once complete. Off: stays (at its end) for Restart or Goto.
    Self& SetAutoKill(bool autoKill) { return Set(&Detail::TweenOps::SetAutoKill, autoKill); }
    // The end value is taken as an offset from the start value.
    Self& SetRelative(bool relative = true) { return Set(&Detail::TweenOps::SetRelative, relative); }
    // True: runs on unscaled (real) time, whatever the time scale.
    Self& SetUpdate(bool unscaledTime) { return Set(&Detail::TweenOps::SetUpdate, unscaledTime); }

    Self& OnStart(TweenCallback fn) { return On(Detail::TweenEvent::Start, std::move(fn)); }
    Self& OnUpdate(TweenCallback fn) { return On(Detail::TweenEvent::Update, std::move(fn)); }
    Self& OnStepComplete(TweenCallback fn) { return On(Detail::TweenEvent::StepComplete, std::move(fn)); }
    Self& OnComplete(TweenCallback fn) { return On(Detail::TweenEvent::Complete, std::move(fn)); }
    Self& OnKill(TweenCallback fn) { return On(Detail::TweenEvent::Kill, std::move(fn)); }

    void Play() { Detail::TweenOps::Play(mHandle); }
    void Pause() { Detail::TweenOps::Pause(mHandle); }
    void TogglePause() { IsPlaying() ? Pause() : Play(); }
    void Restart(bool includeDelay = true) { Detail::TweenOps::Restart(mHandle, includeDelay); }
    // Jumps to the end (an endless loop: the end of the current loop).
    void Complete(bool withCallbacks = false) { Detail::TweenOps::Complete(mHandle, withCallbacks); }
    // `complete` first jumps to the end, with callbacks.
    void Kill(bool complete = false) { Detail::TweenOps::Kill(mHandle, complete); }
    // To `seconds` after the start (delay excluded, loops included).
    void Goto(float seconds, bool andPlay = false) { Detail::TweenOps::Goto(mHandle, seconds, andPlay); }

    // Completes when the tween completes or is killed; a routine or a task awaits it.
    Task<void> AwaitCompletion() const { return Detail::TweenOps::AwaitCompletion(mHandle); }

    Detail::TweenHandle handle() const { return mHandle; }

protected:
    TweenBase() = default;
    explicit TweenBase(Detail::TweenHandle h) : mHandle(h) {}
    Self& Me() { return static_cast<Self&>(*this); }
    template <class F, class... A>
    Self& Set(F f, A&&... args) {
        f(mHandle, std::forward<A>(args)...);
        return Me();
    }
    Self& On(Detail::TweenEvent e, TweenCallback fn) {
        Detail::TweenOps::SetCallback(mHandle, e, std::move(fn));
        return Me();
    }

    Detail::TweenHandle mHandle;
};

class Tween : public TweenBase<Tween> {
public:
    Tween() = default;
    explicit Tween(Detail::TweenHandle h) : TweenBase(h) {}
    // Runs from the given end value to the current one (applied at once); relative: the
    // end value is an offset from the current one.
    Tween& From(bool relative = false) {
        Detail::TweenOps::From(mHandle, relative);
        return *this;
    }
};

} // namespace Engine
