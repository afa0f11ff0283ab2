/*
 * Carries out tween calls made through handles: each operation asks the TweenManager for the
 * handle's TweenCore and, if there is none, does nothing or returns a neutral answer, so callers
 * may keep handles to tweens that are gone. Settings are mostly written straight into the core.
 * Playback commands pass through Controllable, which shuts out nested tweens, and all but Play and
 * Pause are handed on to the manager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Detail {

namespace {

TweenManager& M() { return TweenManager::Instance(); }

// Settings apply until the tween starts; a nested tween is driven by its sequence.
TweenCore* Settable(TweenHandle h) {
    // Checks only that the handle resolves. Setters with further conditions test nested or
    // valuesReady themselves.
    TweenCore* c = M().Find(h);
    return c;
}

// A nested tween gives null just like a missing one, so playback commands on it are silently
// ignored.
TweenCore* Controllable(TweenHandle h) {
    TweenCore* c = M().Find(h);
    return c && !c->nested ? c : nullptr;
}

} // namespace

bool TweenOps::IsActive(TweenHandle h) { return M().Find(h) != nullptr; }

bool TweenOps::IsPlaying(TweenHandle h) {
    TweenCore* c = M().Find(h);
    return c && c->playing && !c->complete;
}

bool TweenOps::IsComplete(TweenHandle h) {
    TweenCore* c = M().Find(h);
    return c && c->complete;
}

float TweenOps::Duration(TweenHandle h, bool includeLoops) {
    TweenCore* c = M().Find(h);
    if (!c)
        return 0.0f;
    if (!includeLoops)
        return static_cast<float>(c->duration);
    // The delay is taken off, so it is not part of the reported length.
    return static_cast<float>(M().FullDuration(*c) - c->delay);
}

float TweenOps::Elapsed(TweenHandle h, bool includeLoops) {
    TweenCore* c = M().Find(h);
    if (!c)
        return 0.0f;
    if (includeLoops || c->duration <= 0.0)
        return static_cast<float>(c->elapsed);
    // elapsed runs on across loops. With a duration of 2, elapsed 5 and currentLoop 2, the
    // position in the current loop is 1.
    return static_cast<float>(c->elapsed - c->duration * c->currentLoop);
}

int TweenOps::CompletedLoops(TweenHandle h) {
    TweenCore* c = M().Find(h);
    if (!c)
        return 0;
    // currentLoop counts from 0 and stays on the last loop at completion: a tween of three loops
    // reports 2 during the third and 3 once complete.
    return c->complete ? c->currentLoop + 1 : c->currentLoop;
}

// The enum ease, the curve and the function exclude each other. Each of the three setters switches
// off the other kinds, so the last call wins.
void TweenOps::SetEase(TweenHandle h, Ease ease, float overshoot, float period) {
    if (TweenCore* c = Settable(h)) {
        c->ease = ease;
        c->overshoot = overshoot;
        c->period = period;
        c->hasCurve = false;
        c->easeFunction = nullptr;
    }
}

void TweenOps::SetEaseCurve(TweenHandle h, const AnimationCurve& curve) {
    if (TweenCore* c = Settable(h)) {
        c->curve = curve;
        c->hasCurve = true;
        c->easeFunction = nullptr;
    }
}

void TweenOps::SetEaseFunction(TweenHandle h, EaseFunction ease) {
    if (TweenCore* c = Settable(h)) {
        c->easeFunction = std::move(ease);
        c->hasCurve = false;
    }
}

void TweenOps::SetDelay(TweenHandle h, float seconds) {
    // Inside a sequence the call is ignored. A negative delay becomes 0.
    if (TweenCore* c = Settable(h))
        if (!c->nested)
            c->delay = seconds > 0.0f ? seconds : 0.0f;
}

void TweenOps::SetLoops(TweenHandle h, int loops, LoopType type) {
    if (TweenCore* c = Settable(h))
        if (!c->nested) {
            // Any negative count is stored as -1, so -5 and -1 mean the same; 0 is stored as
            // given.
            c->loops = loops < 0 ? -1 : loops;
            c->loopType = type;
        }
}

// Number and text ids are held side by side: setting one does not clear the other.
void TweenOps::SetId(TweenHandle h, std::int64_t id) {
    if (TweenCore* c = Settable(h)) {
        c->hasIntId = true;
        c->intId = id;
    }
}

void TweenOps::SetId(TweenHandle h, std::string_view id) {
    if (TweenCore* c = Settable(h)) {
        c->hasTextId = true;
        c->textId.assign(id);
    }
}

void TweenOps::SetTarget(TweenHandle h, const Object* target) {
    if (TweenCore* c = Settable(h)) {
        // The object's address doubles as the key, while hasTargetRef records that a real Object
        // was given. A null target clears both.
        c->targetKey = target;
        c->hasTargetRef = target != nullptr;
        c->targetRef = const_cast<Object*>(target);
    }
}

void TweenOps::SetTargetKey(TweenHandle h, const void* key) {
    if (TweenCore* c = Settable(h)) {
        c->targetKey = key;
        // Drops the reference left by an earlier SetTarget, since a bare key has no Object behind
        // it.
        c->hasTargetRef = false;
        c->targetRef = nullptr;
    }
}

void TweenOps::SetAutoKill(TweenHandle h, bool autoKill) {
    if (TweenCore* c = Settable(h))
        c->autoKill = autoKill;
}

void TweenOps::SetRelative(TweenHandle h, bool relative) {
    // Ignored once valuesReady is set.
    if (TweenCore* c = Settable(h))
        if (!c->valuesReady)
            c->relative = relative;
}

void TweenOps::SetUpdate(TweenHandle h, bool unscaled) {
    if (TweenCore* c = Settable(h))
        c->unscaled = unscaled;
}

void TweenOps::SetCallback(TweenHandle h, TweenEvent event, TweenCallback callback) {
    TweenCore* c = Settable(h);
    if (!c)
        return;
    // Each event holds one callback, so a new one replaces the old.
    switch (event) {
    case TweenEvent::Start: c->onStart = std::move(callback); break;
    case TweenEvent::Update: c->onUpdate = std::move(callback); break;
    case TweenEvent::StepComplete: c->onStepComplete = std::move(callback); break;
    case TweenEvent::Complete: c->onComplete = std::move(callback); break;
    case TweenEvent::Kill: c->onKill = std::move(callback); break;
    }
}

void TweenOps::From(TweenHandle h, bool relative) {
    if (TweenCore* c = Settable(h))
        M().From(*c, relative);
}

void TweenOps::Play(TweenHandle h) {
    // Sets the flag only: a completed tween stays complete, and IsPlaying still returns false for
    // it.
    if (TweenCore* c = Controllable(h))
        c->playing = true;
}

void TweenOps::Pause(TweenHandle h) {
    if (TweenCore* c = Controllable(h))
        c->playing = false;
}

void TweenOps::Restart(TweenHandle h, bool includeDelay) {
    if (TweenCore* c = Controllable(h))
        M().Restart(*c, includeDelay);
}

void TweenOps::Complete(TweenHandle h, bool withCallbacks) {
    if (TweenCore* c = Controllable(h))
        M().Complete(*c, withCallbacks);
}

void TweenOps::Kill(TweenHandle h, bool complete) {
    // A nested tween can't be killed through its own handle.
    if (TweenCore* c = Controllable(h))
        M().Kill(*c, complete);
}

void TweenOps::Goto(TweenHandle h, float seconds, bool andPlay) {
    if (TweenCore* c = Controllable(h))
        M().Goto(*c, seconds, andPlay);
}

Task<void> TweenOps::AwaitCompletion(TweenHandle h) {
    TweenCore* c = M().Find(h);
    // A missing or finished tween gives a task that is already done, so awaiting it returns at
    // once. A nested tween goes to the manager even when complete.
    if (!c || (c->complete && !c->nested))
        return CompletedTask();
    return M().AwaitCompletion(*c);
}

} // namespace Engine::Detail
