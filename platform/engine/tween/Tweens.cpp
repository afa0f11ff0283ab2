/*
 * Creates tween records, acts on groups of them by id or target, and builds sequences. The group
 * calls go through TweenManager::ForEachRoot, where a visitor decides whether a tween is affected
 * and the returned number counts those that were. Nested tweens are not visited, so a sequence
 * counts as one and is controlled as a whole. Sequence methods edit the record's items, duration
 * and lastAt, and do so only until the sequence starts; later calls change nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace Engine {

using Detail::TweenCore;
using Detail::TweenHandle;
using Detail::TweenKind;
using Detail::TweenManager;

namespace {

TweenManager& M() { return TweenManager::Instance(); }

// The has flags keep a tween that was never given an id from matching the default value, such as
// id 0.
bool Matches(const TweenCore& c, std::string_view id) { return c.hasTextId && c.textId == id; }
bool Matches(const TweenCore& c, int id) { return c.hasIntId && c.intId == id; }
// A null target matches nothing, so a call with null leaves tweens that have no target alone.
bool Matches(const TweenCore& c, const void* target) { return target && c.targetKey == target; }

template <class Key>
int KillBy(const Key& key, bool complete) {
    return M().ForEachRoot([&](TweenCore& c) {
        if (!Matches(c, key))
            return false;
        // Killing during the visit is allowed: the manager's guard puts off its flush until the
        // outermost visit ends.
        M().Kill(c, complete);
        return true;
    });
}

template <class Key>
int CompleteBy(const Key& key, bool withCallbacks) {
    return M().ForEachRoot([&](TweenCore& c) {
        // A completed tween can still be live, so it is skipped here and does not add to the
        // count.
        if (!Matches(c, key) || c.complete)
            return false;
        M().Complete(c, withCallbacks);
        return true;
    });
}

template <class Key>
int SetPlayingBy(const Key& key, bool playing) {
    return M().ForEachRoot([&](TweenCore& c) {
        // Only real changes count: pausing the same tween twice returns 1, then 0.
        if (!Matches(c, key) || c.playing == playing)
            return false;
        c.playing = playing;
        return true;
    });
}

template <class Key>
bool IsTweeningBy(const Key& key, bool alsoCheckIfPlaying) {
    bool found = false;
    M().ForEachRoot([&](TweenCore& c) {
        if (Matches(c, key) && !c.complete && (!alsoCheckIfPlaying || c.playing))
            found = true;
        // The answer is carried by found; returning false merely leaves the visit's count at 0.
        return false;
    });
    return found;
}

} // namespace

// Stores the callbacks without calling them, so the start value is not known yet. The record is
// brand new, which is why going by slot alone is enough.
Tween Tweens::ToValue(Detail::TweenGetter getter, Detail::TweenSetter setter, Detail::TweenValue end, int dims,
                      float duration) {
    TweenHandle h = M().Create(TweenKind::Value);
    TweenCore& c = M().At(h.slot);
    c.getter = std::move(getter);
    c.setter = std::move(setter);
    c.end = end;
    c.dims = dims;
    // Negative and NaN durations become 0.
    c.duration = duration > 0.0f ? duration : 0.0f;
    return Tween(h);
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter and setter share this float, which stands in for a property: it holds from at
    // first and the last value written afterwards.
    auto value = std::make_shared<float>(from);
    return To([value] { return *value; },
              [value, fn = std::move(onValue)](float v) {
                  *value = v;
                  // An empty callback is allowed; the value still advances.
                  if (fn)
                      fn(v);
              },
              to, duration);
}

// Inside Tweens the name Sequence means this function, so the class has to be qualified.
Sequence Tweens::Sequence() { return Engine::Sequence(M().Create(TweenKind::Sequence)); }

Tween Tweens::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    TweenHandle h = M().Create(TweenKind::Empty);
    TweenCore& c = M().At(h.slot);
    // The wait is the tween's duration, not its delay field, which makes the callback an ordinary
    // completion callback. A negative wait becomes 0.
    c.duration = delay > 0.0f ? delay : 0.0f;
    c.ease = Ease::Linear;
    c.unscaled = ignoreTimeScale;
    c.onComplete = std::move(callback);
    return Tween(h);
}

int Tweens::Kill(std::string_view id, bool complete) { return KillBy(id, complete); }
int Tweens::Kill(int id, bool complete) { return KillBy(id, complete); }
int Tweens::Kill(const void* target, bool complete) { return KillBy(target, complete); }
int Tweens::KillAll(bool complete) {
    return M().ForEachRoot([&](TweenCore& c) {
        M().Kill(c, complete);
        return true;
    });
}
int Tweens::Complete(std::string_view id, bool withCallbacks) { return CompleteBy(id, withCallbacks); }
int Tweens::Complete(int id, bool withCallbacks) { return CompleteBy(id, withCallbacks); }
int Tweens::Complete(const void* target, bool withCallbacks) { return CompleteBy(target, withCallbacks); }
int Tweens::CompleteAll(bool withCallbacks) {
    return M().ForEachRoot([&](TweenCore& c) {
        if (c.complete)
            return false;
        M().Complete(c, withCallbacks);
        return true;
    });
}
int Tweens::Pause(std::string_view id) { return SetPlayingBy(id, false); }
int Tweens::Pause(int id) { return SetPlayingBy(id, false); }
int Tweens::Pause(const void* target) { return SetPlayingBy(target, false); }
int Tweens::Play(std::string_view id) { return SetPlayingBy(id, true); }
int Tweens::Play(int id) { return SetPlayingBy(id, true); }
int Tweens::Play(const void* target) { return SetPlayingBy(target, true); }
int Tweens::Restart(std::string_view id) {
    return M().ForEachRoot([&](TweenCore& c) {
        if (!Matches(c, id))
            return false;
        // Completed tweens are restarted too if their records are still live, and true makes them
        // wait out their delay again.
        M().Restart(c, true);
        return true;
    });
}

int Tweens::PauseAll() {
    return M().ForEachRoot([](TweenCore& c) {
        // Completed tweens are passed over here, while Pause by id or target looks only at the
        // playing flag.
        if (!c.playing || c.complete)
            return false;
        c.playing = false;
        return true;
    });
}

int Tweens::PlayAll() {
    return M().ForEachRoot([](TweenCore& c) {
        if (c.playing || c.complete)
            return false;
        c.playing = true;
        return true;
    });
}

bool Tweens::IsTweening(std::string_view id, bool alsoCheckIfPlaying) { return IsTweeningBy(id, alsoCheckIfPlaying); }
bool Tweens::IsTweening(int id, bool alsoCheckIfPlaying) { return IsTweeningBy(id, alsoCheckIfPlaying); }
bool Tweens::IsTweening(const void* target, bool alsoCheckIfPlaying) {
    return IsTweeningBy(target, alsoCheckIfPlaying);
}

int Tweens::TotalPlayingTweens() {
    return M().ForEachRoot([](TweenCore& c) { return c.playing && !c.complete; });
}

int Tweens::TotalActiveTweens() {
    // Counts paused and completed tweens as well, as long as they are live; TotalPlayingTweens
    // leaves both out.
    return M().ForEachRoot([](TweenCore&) { return true; });
}

void Tweens::SetTweensCapacity(int tweeners, int sequences) { M().SetCapacity(tweeners, sequences); }
int Tweens::TweenersCapacity() { return M().tweenersCapacity(); }
int Tweens::SequencesCapacity() { return M().sequencesCapacity(); }

void Tweens::Update(float deltaTime, float unscaledDeltaTime) { M().Update(deltaTime, unscaledDeltaTime); }

// --- Sequence ---

namespace {

TweenCore* SequenceCore(TweenHandle h) {
    TweenCore* c = M().Find(h);
    // Null for a stale handle, a record of another kind or a sequence that has started, and
    // callers then return without a change.
    return c && c->kind == TweenKind::Sequence && !c->started ? c : nullptr;
}

// A tween can join one sequence, once, before anything played it.
TweenCore* Joinable(TweenHandle sequence, const Tween& tween) {
    TweenCore* child = M().Find(tween.handle());
    // The slot comparison stops a sequence from being put inside itself.
    if (!child || child->nested || child->started || tween.handle().slot == sequence.slot) {
        Debug::LogWarning("Sequence: a tween that is gone, started or nested already cannot be added");
        return nullptr;
    }
    return child;
}

} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenCore* s = SequenceCore(mHandle))
        if (Joinable(mHandle, tween)) {
            // The current end is where the new tween begins. After AppendInterval(0.5) on an empty
            // sequence it starts at 0.5, and a Join that follows starts there too.
            double at = s->duration;
            s->lastAt = at;
            M().Nest(*s, tween.handle().slot, at);
        }
    return *this;
}

// lastAt is left alone, so several joins in a row share one start time.
Sequence& Sequence::Join(const Tween& tween) {
    if (TweenCore* s = SequenceCore(mHandle))
        if (Joinable(mHandle, tween))
            M().Nest(*s, tween.handle().slot, s->lastAt);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    if (TweenCore* s = SequenceCore(mHandle))
        if (Joinable(mHandle, tween)) {
            // A negative time means the beginning here, whereas InsertCallback takes it as the
            // end.
            double at = atSeconds > 0.0f ? atSeconds : 0.0;
            s->lastAt = at;
            M().Nest(*s, tween.handle().slot, at);
        }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Moves only the end; a Join after this still lines up with the tween placed before the
    // interval.
    if (TweenCore* s = SequenceCore(mHandle))
        s->duration += seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenCore* s = SequenceCore(mHandle)) {
        double d = seconds > 0.0f ? seconds : 0.0;
        // Items, lastAt and duration shift together, so their spacing and order hold: with 0.5 in
        // front, items at 0 and 1 move to 0.5 and 1.5.
        for (auto& item : s->items)
            item.at += d;
        s->lastAt += d;
        s->duration += d;
    }
    return *this;
}

// The -1 is a marker that InsertCallback reads as the current end of the sequence.
Sequence& Sequence::AppendCallback(TweenCallback callback) { return InsertCallback(-1.0f, std::move(callback)); }

Sequence& Sequence::InsertCallback(float atSeconds, TweenCallback callback) {
    if (TweenCore* s = SequenceCore(mHandle)) {
        double at = atSeconds < 0.0f ? s->duration : atSeconds;
        Detail::SequenceItem item;
        item.at = at;
        item.callback = std::move(callback);
        // Needs the items sorted by time and keeps them so. The new one goes after those with an
        // equal time: into 0, 1, 1, 2 a callback at 1 lands just before the 2, so callbacks at one
        // time stay in the order they were added.
        auto pos = std::upper_bound(s->items.begin(), s->items.end(), at,
                                    [](double t, const Detail::SequenceItem& i) { return t < i.at; });
        s->items.insert(pos, std::move(item));
        // A callback past the end lengthens the sequence: at 3 in one of 2 seconds, the duration
        // becomes 3.
        s->duration = std::max(s->duration, at);
    }
    return *this;
}

// Uses the start of the last appended or inserted tween. That time is not negative, so
// InsertCallback does not mistake it for the marker.
Sequence& Sequence::JoinCallback(TweenCallback callback) {
    if (TweenCore* s = SequenceCore(mHandle))
        InsertCallback(static_cast<float>(s->lastAt), std::move(callback));
    return *this;
}

} // namespace Engine
