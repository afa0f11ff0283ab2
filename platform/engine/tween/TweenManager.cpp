/*
 * Keeps tweens and sequences in reusable slot records and moves the root ones forward each frame.
 * Time flows from Update through Start, which reads the initial values once, to Apply, which turns
 * elapsed seconds into a loop and a position, and on to SetPosition, which eases that position and
 * writes the value. A sequence adds a level: its position goes to MoveSequence and MoveChild,
 * which call Apply again for the nested parts. User callbacks can kill or move the very tween
 * being processed, so the code checks `killed` after calling them. Kill only marks a record; Flush
 * later hands it back to the free list.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine::Detail {

namespace {

// Marks a sequence item that holds a callback instead of a child tween. A default handle carries
// the same value, which Find turns away because it lies beyond the slot list.
constexpr std::uint32_t kNoSlot = 0xFFFFFFFFu;
// A frame that jumps over more loops than this settles on the last one directly.
constexpr int kMaxLoopStepsPerUpdate = 64;

ResetRegistration gReset{"Engine.Tweens", [] { TweenManager::Instance().Reset(); }};
// Both clocks are passed because each tween chooses its own through `unscaled`.
int gHook = FrameHooks::Add(
    FramePhase::AfterTasks, [] { TweenManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }, 0);

// Shifts with xor and odd multipliers can each be undone, so two different inputs give two
// different outputs.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A repeatable draw from 0 to 1, both included: the same seed, `k` and salt give the same number.
// The salt separates draws made for the same `k`. 24 bits are kept because a float holds such
// integers exactly.
float Unit(std::uint32_t seed, int k, std::uint32_t salt) {
    return static_cast<float>(Mix(seed * 0x9E3779B9U + static_cast<std::uint32_t>(k) * 0x85EBCA6BU + salt) & 0xFFFFFF) /
           static_cast<float>(0xFFFFFF);
}

// Point `k` of a shake that is split into `count` legs. The first and last points are zero, so the
// shake leaves from and returns to the start value. Nothing is remembered between calls: the angle
// is summed again from the first point, so points can be asked for in any order, at a cost that
// grows with `k`. With randomness 0 and a first angle of 30, point 1 lies at 210 degrees and point
// 2 at 390, which is 30 again.
Vector3 ShakePoint(const TweenCore& c, int k, int count) {
    if (k <= 0 || k >= count)
        return Vector3::Zero();
    // Each point swings roughly opposite to the last, off by up to `randomness` degrees.
    float angle = Unit(c.seed, 0, 7) * 360.0f;
    for (int i = 1; i <= k; ++i)
        angle += 180.0f + (Unit(c.seed, i, 11) * 2.0f - 1.0f) * c.randomness;
    float rad = angle * Mathf::Deg2Rad;
    float z = (Unit(c.seed, k, 13) * 2.0f - 1.0f) * c.amount.z;
    return {std::cos(rad) * c.amount.x, std::sin(rad) * c.amount.y, z};
}

// Gives p1 at u = 0 and p2 at u = 1; p0 and p3 only shape the tangents. Neighbouring segments
// share the tangent at their common point, so the curve has no corner there.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u;
    float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// The segment runs from point `i` to point `i + 1`, so `i + 1` must be a valid index.
Vector3 SegmentPoint(const TweenCore& c, std::size_t i, float u) {
    const auto& p = c.path;
    if (c.pathType == PathType::Linear)
        return Vector3::LerpUnclamped(p[i], p[i + 1], u);
    // At either end of the path the missing neighbour is replaced by the end point itself. With
    // three points, segment 1 uses p[2] both as its end and as p3.
    Vector3 p0 = i > 0 ? p[i - 1] : p[i];
    Vector3 p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1];
    return CatmullRom(p0, p[i], p[i + 1], p3, u);
}

// Fills pathLengths with the distance from the start of the path to each point, so the first entry
// is 0 and the last is the total. A curve is measured as ten chords per segment and is therefore
// approximate; a straight segment needs one. It has to run again if the points change.
void MeasurePath(TweenCore& c) {
    constexpr int kSamples = 10;
    c.pathLengths.assign(c.path.size(), 0.0f);
    for (std::size_t i = 0; i + 1 < c.path.size(); ++i) {
        float length = 0.0f;
        Vector3 prev = c.path[i];
        int samples = c.pathType == PathType::Linear ? 1 : kSamples;
        for (int s = 1; s <= samples; ++s) {
            Vector3 q = SegmentPoint(c, i, static_cast<float>(s) / static_cast<float>(samples));
            length += Vector3::Distance(prev, q);
            prev = q;
        }
        c.pathLengths[i + 1] = c.pathLengths[i] + length;
    }
}

// Constant speed along the path: `e` is the fraction of its length.
Vector3 PathPoint(const TweenCore& c, float e) {
    const auto& p = c.path;
    if (p.empty())
        return Vector3::Zero();
    if (p.size() == 1)
        return p[0];
    float total = c.pathLengths.back();
    // All points coincide, and there is no length to divide up.
    if (total <= 0.0f)
        return p.back();
    // The clamp keeps an ease that overshoots from leaving the path.
    float target = Mathf::Clamp(e, 0.0f, 1.0f) * total;
    std::size_t i = 0;
    // Stops at the last segment at the latest, so `i + 1` stays valid below. With lengths 0, 3, 7
    // and e = 0.5 the target is 3.5: segment 1 is chosen and u = 0.5 / 4 = 0.125.
    while (i + 2 < p.size() && c.pathLengths[i + 1] < target)
        ++i;
    float segment = c.pathLengths[i + 1] - c.pathLengths[i];
    float u = segment > 0.0f ? (target - c.pathLengths[i]) / segment : 1.0f;
    return SegmentPoint(c, i, u);
}

// The caller's waypoint k is path point k + 1, reached once the eased length passes it. A loop
// or a restart goes back, and the waypoints are told again. A callback may kill the tween, so
// the record is re-checked after each call.
void ReportWaypoints(TweenCore& c, float e) {
    // Point 0 is the origin that Capture put in front, so there is one waypoint fewer than points.
    const std::size_t count = c.path.empty() ? 0 : c.path.size() - 1;
    const float at = Mathf::Clamp(e, 0.0f, 1.0f) * (c.pathLengths.empty() ? 0.0f : c.pathLengths.back());
    auto reached = [&](std::size_t k) { return e >= 1.0f || c.pathLengths[k + 1] <= at; };
    // Only the last reported waypoint is tested; if it lies ahead again, counting restarts from
    // zero. With waypoints at 1, 2 and 3 and a move back from 2.5 to 1.5, the second is no longer
    // reached, so the loop below reports the first one again.
    if (c.waypointsReached > 0 && !reached(static_cast<std::size_t>(c.waypointsReached) - 1))
        c.waypointsReached = 0;
    while (static_cast<std::size_t>(c.waypointsReached) < count && c.IsLive()) {
        const std::size_t k = static_cast<std::size_t>(c.waypointsReached);
        if (!reached(k))
            break;
        // Counted before the call, so a callback that moves this tween does not get the same
        // waypoint twice.
        ++c.waypointsReached;
        auto callback = c.onWaypoint; // the record may change inside the call
        callback(static_cast<int>(k));
    }
}

TweenValue Add(const TweenValue& a, const TweenValue& b, float scale) {
    TweenValue out;
    for (int i = 0; i < 4; ++i)
        out.v[i] = a.v[i] + b.v[i] * scale;
    return out;
}

TweenValue Of(Vector3 v) { return {{v.x, v.y, v.z, 0.0f}}; }
Vector3 ToVector3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }

// How often the tween really plays: -1 means endless and is returned only for a tween outside a
// sequence, and 0 counts as one. A sequence needs a finite length for its parts, hence the nested
// case.
int EffectiveLoops(const TweenCore& c) {
    if (c.loops < 0)
        return c.nested ? 1 : -1; // an endless loop inside a sequence plays once
    return c.loops == 0 ? 1 : c.loops;
}

} // namespace

TweenManager& TweenManager::Instance() {
    static TweenManager manager;
    return manager;
}

TweenHandle TweenManager::Create(TweenKind kind) {
    std::uint32_t slot;
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(mSlots.size());
        // Each record has its own allocation, so a TweenCore reference stays valid when a callback
        // creates tweens and this vector grows.
        mSlots.push_back(std::make_unique<TweenCore>());
    }
    TweenCore& c = *mSlots[slot];
    c.inUse = true;
    c.kind = kind;
    if (kind == TweenKind::Sequence) {
        c.ease = Ease::Linear;
        ++mSequences;
    } else {
        ++mTweeners;
    }
    // A new tween starts out as a root that Update drives; Nest takes it off this list when it
    // joins a sequence.
    mRoots.push_back(slot);
    CheckCapacity();
    return {slot, c.generation};
}

// Capacity is only a reservation, and going over it costs a warning but refuses nothing. It grows
// by half, and by at least one: the 201st tween at a capacity of 200 raises it to 300.
void TweenManager::CheckCapacity() {
    auto grow = [](int& capacity, int count, const char* what) {
        if (count <= capacity)
            return;
        int grown = std::max(count, capacity + std::max(capacity / 2, 1));
        Debug::LogWarning(std::string("Tweens: more ") + what + " than the capacity of " + std::to_string(capacity) +
                          "; capacity raised to " + std::to_string(grown) +
                          " (set it at start-up with Tweens::SetTweensCapacity)");
        capacity = grown;
    };
    int oldTweeners = mTweenerCapacity;
    int oldSequences = mSequenceCapacity;
    grow(mTweenerCapacity, mTweeners, "tweens");
    grow(mSequenceCapacity, mSequences, "sequences");
    if (oldTweeners != mTweenerCapacity || oldSequences != mSequenceCapacity) {
        mSlots.reserve(static_cast<std::size_t>(mTweenerCapacity + mSequenceCapacity));
        mRoots.reserve(static_cast<std::size_t>(mTweenerCapacity + mSequenceCapacity));
    }
}

// Builds the records ahead of time up to the new total; a smaller capacity does not remove
// existing ones. The free list is sorted downwards because Create takes from its back, which hands
// out the lowest slot first.
void TweenManager::SetCapacity(int tweeners, int sequences) {
    mTweenerCapacity = std::max(1, tweeners);
    mSequenceCapacity = std::max(1, sequences);
    std::size_t total = static_cast<std::size_t>(mTweenerCapacity + mSequenceCapacity);
    mSlots.reserve(total);
    mFree.reserve(total);
    mRoots.reserve(total);
    while (mSlots.size() < total) {
        mFree.push_back(static_cast<std::uint32_t>(mSlots.size()));
        mSlots.push_back(std::make_unique<TweenCore>());
    }
    // Lowest slots first.
    std::sort(mFree.begin(), mFree.end(), std::greater<>());
}

// The generation is what tells an old handle from the tween now using the same slot.
TweenCore* TweenManager::Find(TweenHandle h) {
    if (h.slot >= mSlots.size())
        return nullptr;
    TweenCore& c = *mSlots[h.slot];
    if (!c.IsLive() || c.generation != h.generation)
        return nullptr;
    return &c;
}

// The `has` flags are needed because an empty reference alone could also mean that no target was
// ever set.
bool TweenManager::TargetGone(const TweenCore& c) const {
    return (c.hasTargetRef && !c.targetRef) || (c.hasWeakTarget && c.weakTarget.expired());
}

// Skipped while anything is muted or once the tween is killed. Exceptions are logged and
// swallowed, so one failing callback does not stop the other tweens of the frame.
void TweenManager::Fire(TweenCore& c, const TweenCallback& callback) {
    if (!callback || mMute > 0 || c.killed)
        return;
    // A copy: the callback may kill its own tween, which clears the stored one.
    TweenCallback call = callback;
    try {
        call();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("Tween callback: ") + e.what());
    } catch (...) {
        Debug::LogException("Tween callback: unknown exception");
    }
}

// The source is dropped once it is resolved, so calling this on completion and again on kill or
// release does no harm.
void TweenManager::Resolve(TweenCore& c) {
    if (c.completion) {
        c.completion->TrySetResult();
        c.completion.reset();
    }
}

// Runs once per tween, at its start, so the tween begins from the value found after the delay.
// Restart keeps what was captured here, and From sets valuesReady itself so that this is skipped.
void TweenManager::Capture(TweenCore& c) {
    if (c.valuesReady)
        return;
    c.valuesReady = true;
    switch (c.kind) {
    case TweenKind::Value:
        c.start = c.getter();
        if (c.relative)
            c.end = Add(c.start, c.end, 1.0f);
        for (int i = 0; i < 4; ++i) {
            c.change.v[i] = c.end.v[i] - c.start.v[i];
            if (c.shortestAngles && i < c.dims) {
                // Brings the difference into -180..180 so the turn takes the short way: from 350
                // to 10 the change is -340, which becomes +20.
                float d = std::fmod(c.change.v[i], 360.0f);
                if (d > 180.0f)
                    d -= 360.0f;
                else if (d < -180.0f)
                    d += 360.0f;
                c.change.v[i] = d;
            }
        }
        break;
    case TweenKind::Path: {
        Vector3 origin = ToVector3(c.getter());
        if (c.relative)
            for (auto& p : c.path)
                p += origin;
        // Shifts the caller's points up by one, which ReportWaypoints relies on. MeasurePath must
        // come after it to include the first leg.
        c.path.insert(c.path.begin(), origin);
        MeasurePath(c);
        break;
    }
    case TweenKind::Punch:
    case TweenKind::Shake: c.start = c.getter(); break;
    case TweenKind::Empty:
    case TweenKind::Sequence: break;
    }
}

void TweenManager::Start(TweenCore& c) {
    if (c.started)
        return;
    // Set before onStart runs, so a callback that acts on this tween does not start it a second
    // time. Callers check `killed` afterwards.
    c.started = true;
    Capture(c);
    Fire(c, c.onStart);
}

// `position` is in seconds within the given loop. A tween without duration goes straight to its
// end.
void TweenManager::SetPosition(TweenCore& c, double position, int loop) {
    double d = c.duration;
    float t = d > 0.0 ? static_cast<float>(position / d) : 1.0f;
    // Odd yoyo loops run backwards. Time is mirrored before easing, so the way back retraces the
    // same curve: a quarter into loop 1 gives t = 0.75.
    if (c.loopType == LoopType::Yoyo && loop % 2 == 1)
        t = 1.0f - t;
    float e = c.easeFunction ? c.easeFunction(t * static_cast<float>(d), static_cast<float>(d), c.overshoot, c.period)
              : c.hasCurve   ? c.curve.Evaluate(t)
                             : Easing::Evaluate(c.ease, t, c.overshoot, c.period);
    switch (c.kind) {
    case TweenKind::Value: {
        // Each finished loop adds one whole change. From 0 with a change of 10, halfway through
        // loop 2 of a linear tween gives 2.5 changes, or 25.
        float increments = c.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        c.setter(Add(c.start, c.change, e + increments));
        break;
    }
    case TweenKind::Path: {
        Vector3 p = PathPoint(c, e);
        if (c.loopType == LoopType::Incremental && c.path.size() > 1)
            p += (c.path.back() - c.path.front()) * static_cast<float>(loop);
        c.setter(Of(p));
        if (c.onWaypoint)
            ReportWaypoints(c, e);
        break;
    }
    case TweenKind::Punch: {
        // The sine makes `n` half swings, and the factor 1 - e brings the last one to rest at the
        // start value. Elasticity scales only the swings to the opposite side. With n = 4 and e =
        // 0.125 the sine is 1 and the offset is 0.875 of the amount.
        float n = static_cast<float>(std::max(1, c.vibrato));
        float s = std::sin(e * n * Mathf::PI);
        if (s < 0.0f)
            s *= c.elasticity;
        c.setter(Add(c.start, Of(c.amount), s * (1.0f - e)));
        break;
    }
    case TweenKind::Shake: {
        int count = std::max(1, c.vibrato);
        // Splits the eased time into `count` legs between shake points: with 10 legs and e = 0.25,
        // x is 2.5, halfway from point 2 to point 3.
        float x = Mathf::Clamp01(e) * static_cast<float>(count);
        int k = std::min(static_cast<int>(std::floor(x)), count);
        Vector3 offset =
            Vector3::LerpUnclamped(ShakePoint(c, k, count), ShakePoint(c, k + 1, count), x - static_cast<float>(k));
        if (c.fadeOut)
            offset *= 1.0f - Mathf::Clamp01(e);
        c.setter(Add(c.start, Of(offset), 1.0f));
        break;
    }
    // The sequence's own ease bends its playhead, so an ease that overshoots can move the parts
    // backwards for a while.
    case TweenKind::Sequence: MoveSequence(c, d * static_cast<double>(e)); break;
    case TweenKind::Empty: break;
    }
}

// Places `elapsed` seconds, delay excluded, in a loop and a position, then reports what was passed
// on the way. The very end belongs to the last loop and not to a new one: with a duration of 2 and
// 3 loops, 5 seconds is loop 2 at 1, and 6 seconds is loop 2 at 2. With `forceEnd` the elapsed
// argument is ignored.
void TweenManager::Apply(TweenCore& c, double elapsed, bool forceEnd) {
    double d = c.duration;
    int loops = EffectiveLoops(c);
    bool final = false;
    int targetLoop;
    double position;
    if (elapsed < 0.0)
        elapsed = 0.0;
    if (forceEnd) {
        final = true;
        targetLoop = loops > 0 ? loops - 1 : c.currentLoop;
        position = d;
        elapsed = d * (targetLoop + 1);
    } else if (d <= 0.0) {
        final = true;
        targetLoop = std::max(loops, 1) - 1;
        position = 0.0;
    } else if (loops > 0 && elapsed >= d * loops) {
        final = true;
        targetLoop = loops - 1;
        position = d;
    } else {
        targetLoop = static_cast<int>(std::floor(elapsed / d));
        position = elapsed - d * targetLoop;
    }
    if (elapsed < c.elapsed || targetLoop < c.currentLoop) {
        // Backwards (Goto, a rewinding sequence): no loop callbacks on the way.
        c.currentLoop = targetLoop;
        c.complete = false;
    }
    c.elapsed = elapsed;
    // Leaves a single step to run: a jump from loop 0 to loop 1000 continues at 999 and fires
    // onStepComplete once.
    if (targetLoop - c.currentLoop > kMaxLoopStepsPerUpdate)
        c.currentLoop = targetLoop - 1;
    // Each loop is brought to its exact end before the next one begins, so the parts of a sequence
    // finish and its remaining callbacks fire.
    while (c.currentLoop < targetLoop) {
        SetPosition(c, d, c.currentLoop);
        ++c.currentLoop;
        Fire(c, c.onStepComplete);
        if (c.killed)
            return;
        // A yoyo sequence turns round where it stands, so it must not be rewound.
        if (c.kind == TweenKind::Sequence && c.loopType != LoopType::Yoyo)
            RewindSequence(c);
    }
    SetPosition(c, position, c.currentLoop);
    if (c.killed)
        return;
    Fire(c, c.onUpdate);
    if (c.killed || !final || c.complete)
        return;
    // Set before the callbacks, so a call back into Apply does not report completion twice. The
    // loop above covers only loops that were left behind, so the last one gets its onStepComplete
    // here.
    c.complete = true;
    Fire(c, c.onStepComplete);
    if (c.killed)
        return;
    Fire(c, c.onComplete);
    if (c.killed)
        return;
    Resolve(c);
    if (!c.nested && c.autoKill)
        Kill(c, false);
}

// Goes through the parts from last to first, so when several drive the same value, the start value
// of the earliest is written last and remains. Parts that have not started have nothing to undo.
// It is muted, as this is not playback.
void TweenManager::RewindSequence(TweenCore& c) {
    ++mMute;
    for (auto it = c.items.rbegin(); it != c.items.rend(); ++it) {
        if (it->slot == kNoSlot)
            continue;
        TweenCore& child = *mSlots[it->slot];
        if (child.started && !TargetGone(child)) {
            Apply(child, 0.0, false);
            // After the move: a rewound sequence fires its time-0 callbacks again.
            if (child.kind == TweenKind::Sequence)
                RewindSequence(child);
        }
    }
    --mMute;
    c.seqPosition = 0.0;
    c.seqFresh = true;
}

void TweenManager::MoveSequence(TweenCore& c, double to) {
    double from = c.seqPosition;
    bool fresh = c.seqFresh;
    c.seqFresh = false;
    c.seqPosition = to;
    // A callback can end this sequence; the generation also catches the case where the record has
    // since been reset for another tween.
    std::uint32_t generation = c.generation;
    auto alive = [&] { return c.generation == generation && !c.killed; };
    if (to >= from) {
        for (std::size_t i = 0; i < c.items.size() && alive(); ++i) {
            SequenceItem& item = c.items[i];
            if (item.slot == kNoSlot) {
                // The start of the step is excluded and its end included, so a callback on a frame
                // boundary fires once: one at 1.0 fires in the step 0.9 to 1.0 and not in 1.0 to
                // 1.1. One at time 0 could not pass that test, hence `fresh`.
                if ((from < item.at && item.at <= to) || (fresh && item.at <= 0.0))
                    Fire(c, item.callback);
            } else {
                MoveChild(*mSlots[item.slot], to - item.at);
            }
        }
    } else {
        // Backwards, later parts are undone before earlier ones, and the interval is mirrored to
        // include its lower end.
        for (std::size_t i = c.items.size(); i-- > 0 && alive();) {
            SequenceItem& item = c.items[i];
            if (item.slot == kNoSlot) {
                if (to <= item.at && item.at < from)
                    Fire(c, item.callback);
            } else {
                MoveChild(*mSlots[item.slot], to - item.at);
            }
        }
    }
}

void TweenManager::MoveChild(TweenCore& child, double local) {
    // A part whose target is gone is left out; the rest of the sequence plays on.
    if (TargetGone(child))
        return;
    // `local` counts from where the part was placed, and its own delay comes off that. Before its
    // start, a part is put back to 0 only if it had already moved.
    double inner = local - child.delay;
    if (inner < 0.0) {
        if (child.started && (child.elapsed > 0.0 || child.complete))
            Apply(child, 0.0, false);
        return;
    }
    double full = FullDuration(child) - child.delay;
    // A finished part is left alone, or it would keep overwriting a value that a later part now
    // drives. A part jumped over in one long frame is not complete yet, so it still gets its end
    // value below.
    if (inner >= full && child.complete)
        return;
    if (!child.started)
        Start(child);
    Apply(child, std::min(inner, full), false);
}

// Length including delay and loops: a delay of 0.5 and three loops of 2 seconds give 6.5. An
// endless tween counts as one loop.
double TweenManager::FullDuration(const TweenCore& c) const {
    int loops = EffectiveLoops(c);
    return c.delay + c.duration * (loops > 0 ? loops : 1);
}

void TweenManager::Nest(TweenCore& sequence, std::uint32_t childSlot, double at) {
    TweenCore& child = *mSlots[childSlot];
    // Must be set before FullDuration is called below, because EffectiveLoops looks at it.
    child.nested = true;
    child.playing = true;
    // From here on only the sequence moves this tween; left among the roots, it would be advanced
    // twice per frame.
    std::erase(mRoots, childSlot);
    SequenceItem item;
    item.slot = childSlot;
    item.at = at;
    // upper_bound places an item after others with the same time, so they keep the order in which
    // they were added.
    auto pos = std::upper_bound(sequence.items.begin(), sequence.items.end(), at,
                                [](double t, const SequenceItem& i) { return t < i.at; });
    sequence.items.insert(pos, std::move(item));
    sequence.duration = std::max(sequence.duration, at + FullDuration(child));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Guard g(*this);
    std::size_t n = mRoots.size(); // tweens made by callbacks start next frame
    // Goes by index because a callback may create tweens and make mRoots reallocate.
    for (std::size_t i = 0; i < n; ++i) {
        TweenCore& c = *mSlots[mRoots[i]];
        if (!c.IsLive() || !c.playing || c.complete)
            continue;
        if (TargetGone(c)) {
            // A silent kill skips onKill but still completes an awaiting task.
            Kill(c, false, true);
            continue;
        }
        double dt = c.unscaled ? unscaledDeltaTime : deltaTime;
        if (c.delayElapsed < c.delay) {
            c.delayElapsed += dt;
            if (c.delayElapsed < c.delay)
                continue;
            // Time left over from the delay goes to the tween: with a delay of 0.5, 0.48 waited
            // and a frame of 0.05, it starts 0.03 seconds in.
            dt = c.delayElapsed - c.delay;
            c.delayElapsed = c.delay;
        }
        if (!c.started) {
            Start(c);
            if (c.killed)
                continue;
        }
        Apply(c, c.elapsed + dt, false);
    }
}

void TweenManager::Kill(TweenCore& c, bool complete, bool silent) {
    if (!c.IsLive())
        return;
    Guard g(*this);
    if (complete && !c.complete)
        Complete(c, true);
    // Completing may already have killed the tween, through auto-kill or a callback.
    if (c.killed)
        return;
    c.killed = true;
    c.playing = false;
    if (!silent) {
        // Fire refuses killed tweens: call it directly.
        if (c.onKill && mMute == 0) {
            TweenCallback call = c.onKill;
            try {
                call();
            } catch (const std::exception& e) {
                Debug::LogException(std::string("Tween callback: ") + e.what());
            }
        }
    }
    Resolve(c);
    mNeedsFlush = true;
}

void TweenManager::Complete(TweenCore& c, bool withCallbacks) {
    if (!c.IsLive() || c.complete)
        return;
    Guard g(*this);
    // A counter and not a flag, so muted operations can nest.
    if (!withCallbacks)
        ++mMute;
    if (c.delayElapsed < c.delay)
        c.delayElapsed = c.delay;
    // A tween completed during its delay has no captured values yet, and its end cannot be written
    // without them.
    Start(c);
    if (!c.killed)
        Apply(c, c.elapsed, true);
    if (!withCallbacks) {
        --mMute;
        // Callbacks were muted, the completion is still owed.
        if (c.complete) {
            Resolve(c);
            if (!c.nested && c.autoKill && !c.killed)
                Kill(c, false);
        }
    }
}

// Writes the start value back at once, silently, and keeps the captured values. `started` stays
// set, so onStart does not fire again. Parts of a sequence are refused because the sequence
// decides their position.
void TweenManager::Restart(TweenCore& c, bool includeDelay) {
    if (!c.IsLive() || c.nested)
        return;
    Guard g(*this);
    if (c.started) {
        ++mMute;
        c.complete = false;
        Apply(c, 0.0, false);
        // Has to follow Apply, which clears seqFresh; otherwise callbacks at time 0 would not fire
        // again.
        if (c.kind == TweenKind::Sequence)
            RewindSequence(c);
        --mMute;
    }
    c.elapsed = 0.0;
    c.currentLoop = 0;
    c.complete = false;
    c.delayElapsed = includeDelay ? 0.0 : c.delay;
    c.playing = true;
}

void TweenManager::Goto(TweenCore& c, double seconds, bool andPlay) {
    if (!c.IsLive() || c.nested)
        return;
    Guard g(*this);
    c.delayElapsed = c.delay;
    Start(c);
    if (c.killed)
        return;
    // Going back in a sequence is done as a silent rewind followed by a forward move. From 3
    // seconds to 1, the callbacks from 0 to 1 fire again, and those between 1 and 3 do not fire in
    // reverse.
    if (c.kind == TweenKind::Sequence && seconds < c.elapsed)
        RewindSequence(c);
    Apply(c, seconds, false);
    if (!c.killed)
        c.playing = andPlay;
}

// Works only on value tweens whose values are not captured yet. With a current value of 10 and an
// end of 3 it runs from 3 to 10; relative, from 13 to 10.
void TweenManager::From(TweenCore& c, bool relative) {
    if (c.kind != TweenKind::Value || c.valuesReady)
        return;
    TweenValue current = c.getter();
    TweenValue from = relative ? Add(current, c.end, 1.0f) : c.end;
    c.start = from;
    c.end = current;
    for (int i = 0; i < 4; ++i)
        c.change.v[i] = c.end.v[i] - c.start.v[i];
    // Keeps Capture from reading the getter later, when it would return the value written on the
    // next line.
    c.valuesReady = true;
    c.setter(c.start);
}

Task<void> TweenManager::AwaitCompletion(TweenCore& c) {
    if (!c.completion)
        c.completion = std::make_unique<TaskCompletionSource<void>>();
    return c.completion->GetTask();
}

void TweenManager::Release(std::uint32_t slot) {
    TweenCore& c = *mSlots[slot];
    // Nested tweens are not in mRoots, so Flush would not find them; their parent has to release
    // them.
    for (auto& item : c.items)
        if (item.slot != kNoSlot)
            Release(item.slot);
    Resolve(c);
    if (c.kind == TweenKind::Sequence)
        --mSequences;
    else
        --mTweeners;
    std::uint32_t generation = c.generation + 1;
    // Keeps the record's buffers for the next tween in this slot.
    std::vector<Vector3> path = std::move(c.path);
    std::vector<float> lengths = std::move(c.pathLengths);
    std::vector<SequenceItem> items = std::move(c.items);
    path.clear();
    lengths.clear();
    items.clear();
    c = TweenCore{};
    // The new generation makes old handles to this slot fail in Find. Zero is skipped on
    // wrap-around because an empty handle carries it.
    c.generation = generation == 0 ? 1 : generation;
    c.path = std::move(path);
    c.pathLengths = std::move(lengths);
    c.items = std::move(items);
    mFree.push_back(slot);
}

void TweenManager::Flush() {
    if (!mNeedsFlush)
        return;
    mNeedsFlush = false;
    // Closes the gaps in place and keeps the remaining roots in order, so tweens go on updating in
    // the order they were made.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mRoots.size(); ++i) {
        std::uint32_t slot = mRoots[i];
        if (mSlots[slot]->killed)
            Release(slot);
        else
            mRoots[kept++] = slot;
    }
    mRoots.resize(kept);
}

void TweenManager::Reset() {
    // Awaiting tasks are left running: the core's reset drops their frames.
    mSlots.clear();
    mFree.clear();
    mRoots.clear();
    mTweeners = 0;
    mSequences = 0;
    // Capacities chosen through SetCapacity are lost here and have to be set again after a reset.
    mTweenerCapacity = 200;
    mSequenceCapacity = 50;
    mDepth = 0;
    mMute = 0;
    mNeedsFlush = false;
}

} // namespace Engine::Detail
