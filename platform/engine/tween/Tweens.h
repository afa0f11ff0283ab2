#pragma once
// The tween manager's front: generic tweens, sequences, delayed calls, and control by
// id, target or all at once. Tweens advance once a frame after the task continuations,
// each on scaled time unless SetUpdate(true) puts it on real time.
//
//   Tweens::To([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.5f);
//   Tweens::DelayedCall(30.0f, [this] { TimeOut(); });   // real time by default
//   Tweens::Kill("boardgame");  Tweens::PauseAll();  Tweens::PlayAll();
//
// Ids are numbers or texts (a number and its text are different ids); a target is any
// pointer, usually the component a shortcut animates.

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

namespace Engine {

namespace Detail {

struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

inline TweenValue ToTweenValue(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
inline TweenValue ToTweenValue(Vector2 x) { return {{x.x, x.y, 0.0f, 0.0f}}; }
inline TweenValue ToTweenValue(Vector3 x) { return {{x.x, x.y, x.z, 0.0f}}; }
inline TweenValue ToTweenValue(Color x) { return {{x.r, x.g, x.b, x.a}}; }
template <class T>
T FromTweenValue(const TweenValue& v);
template <>
inline float FromTweenValue<float>(const TweenValue& v) {
    return v.v[0];
}
template <>
inline Vector2 FromTweenValue<Vector2>(const TweenValue& v) {
    return {v.v[0], v.v[1]};
}
template <>
inline Vector3 FromTweenValue<Vector3>(const TweenValue& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
template <>
inline Color FromTweenValue<Color>(const TweenValue& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}
template <class T>
constexpr int TweenDims() {
    if constexpr (std::is_same_v<T, float>)
        return 1;
    else if constexpr (std::is_same_v<T, Vector2>)
        return 2;
    else if constexpr (std::is_same_v<T, Vector3>)
        return 3;
    else
        return 4;
}

using TweenGetter = std::function<TweenValue()>;
using TweenSetter = std::function<void(const TweenValue&)>;

} // namespace Detail

class Tweens {
public:
    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    // A tween of any float, 2-D or 3-D vector or colour reached through a getter and a setter.
    template <class T>
    static Tween To(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
        return ToValue([g = std::move(getter)] { return Detail::ToTweenValue(g()); },
                       [s = std::move(setter)](const Detail::TweenValue& v) { s(Detail::FromTweenValue<T>(v)); },
                       Detail::ToTweenValue(endValue), Detail::TweenDims<T>(), duration);
    }
    static Tween To(Getter<float> getter, Setter<float> setter, float endValue, float duration) {
        return To<float>(std::move(getter), std::move(setter), endValue, duration);
    }
    // A tween of a value handed to `onValue` each step: from, to, over duration.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);

    static Engine::Sequence Sequence();
    // Calls `callback` after `delay` seconds of real time (or scaled time when
    // ignoreTimeScale is false). A tween: an id, a target and Kill apply to it.
    static Tween DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);

    // Control by id, by target, or of all. Tweens inside sequences are reached through
    // their sequence only. Each returns how many tweens it touched.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int id, bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    // An engine object by its Object base, so a derived pointer finds the same key.
    static int Kill(const Object* target, bool complete = false) {
        return Kill(static_cast<const void*>(target), complete);
    }
    static int Complete(const Object* target, bool withCallbacks = false) {
        return Complete(static_cast<const void*>(target), withCallbacks);
    }
    static int Pause(const Object* target) { return Pause(static_cast<const void*>(target)); }
    static int Play(const Object* target) { return Play(static_cast<const void*>(target)); }
    static bool IsTweening(const Object* target, bool alsoCheckIfPlaying = false) {
        return IsTweening(static_cast<const void*>(target), alsoCheckIfPlaying);
    }
    // A literal id is an id, not a target.
    static int Kill(const char* id, bool complete = false) { return Kill(std::string_view(id), complete); }
    static int Complete(const char* id, bool withCallbacks = false) {
        return Complete(std::string_view(id), withCallbacks);
    }
    static int Pause(const char* id) { return Pause(std::string_view(id)); }
    static int Play(const char* id) { return Play(std::string_view(id)); }
    static int Restart(const char* id) { return Restart(std::string_view(id)); }
    static bool IsTweening(const char* id, bool alsoCheckIfPlaying = false) {
        return IsTweening(std::string_view(id), alsoCheckIfPlaying);
    }
    static int Complete(std::string_view id, bool withCallbacks = false);
    static int Complete(int id, bool withCallbacks = false);
    static int Complete(const void* target, bool withCallbacks = false);
    static int CompleteAll(bool withCallbacks = false);
    static int Pause(std::string_view id);
    static int Pause(int id);
    static int Pause(const void* target);
    static int Play(std::string_view id);
    static int Play(int id);
    static int Play(const void* target);
    static int Restart(std::string_view id);
    // Every playing tween stops (delayed calls too) until PlayAll; tweens created in
    // between run.
    static int PauseAll();
    static int PlayAll();
    // Whether a live tween has this id / target (and, when asked, is playing).
    static bool IsTweening(std::string_view id, bool alsoCheckIfPlaying = false);
    static bool IsTweening(int id, bool alsoCheckIfPlaying = false);
    static bool IsTweening(const void* target, bool alsoCheckIfPlaying = false);
    static int TotalPlayingTweens();
    static int TotalActiveTweens();

    // Room reserved for tweens and sequences; more grow the room with a warning.
    static void SetTweensCapacity(int tweeners, int sequences);
    static int TweenersCapacity();
    static int SequencesCapacity();

    // The frame loop's step (after the task continuations); tests and tools may call it.
    static void Update(float deltaTime, float unscaledDeltaTime);

    static Tween ToValue(Detail::TweenGetter getter, Detail::TweenSetter setter, Detail::TweenValue end, int dims,
                         float duration);
};

} // namespace Engine
