#pragma once
// Inside the tween module: the pooled tween records and the manager that steps them.
// Handles (Tween, Sequence) reach a record by slot and generation, so a stale handle
// never touches a reused record.

#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Vector3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tweens.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Detail {

enum class TweenKind : std::uint8_t { Empty, Value, Path, Punch, Shake, Sequence };

struct SequenceItem {
    std::uint32_t slot = 0xFFFFFFFFu; // none: a callback
    double at = 0.0;
    TweenCallback callback;
};

struct TweenCore {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool killed = false;
    bool nested = false;
    TweenKind kind = TweenKind::Empty;
    int dims = 1;

    // Settings
    float delay = 0.0f;
    double duration = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    float period = 0.0f;
    bool hasCurve = false;
    AnimationCurve curve;
    EaseFunction easeFunction; // set: wins over ease and curve
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool shortestAngles = false; // rotations: each angle goes the short way round
    bool hasIntId = false;
    std::int64_t intId = 0;
    bool hasTextId = false;
    std::string textId;
    const void* targetKey = nullptr;
    bool hasTargetRef = false;
    Ref<Object> targetRef;
    bool hasWeakTarget = false;
    std::weak_ptr<void> weakTarget;

    // Timeline
    bool playing = true;
    bool started = false;
    bool valuesReady = false;
    bool complete = false;
    double delayElapsed = 0.0;
    double elapsed = 0.0; // since the start, delay excluded
    int currentLoop = 0;

    // Values
    TweenValue start, end, change;
    TweenGetter getter;
    TweenSetter setter;

    // Paths: the waypoints (the start is put in front) and the length up to each.
    std::vector<Vector3> path;
    std::vector<float> pathLengths;
    PathType pathType = PathType::Linear;
    // Told each caller's waypoint index as the path reaches it (the start put in front is not
    // one of them).
    std::function<void(int)> onWaypoint;
    int waypointsReached = 0;

    // Punch and shake
    Vector3 amount;
    int vibrato = 10;
    float elasticity = 1.0f;
    float randomness = 90.0f;
    bool fadeOut = true;
    std::uint32_t seed = 1;

    // Sequences
    std::vector<SequenceItem> items;
    double lastAt = 0.0;
    double seqPosition = 0.0;
    bool seqFresh = true;

    TweenCallback onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::unique_ptr<TaskCompletionSource<void>> completion;

    bool IsLive() const { return inUse && !killed; }
};

class TweenManager {
public:
    static TweenManager& Instance();

    // A new root tween record (playing, default settings).
    TweenHandle Create(TweenKind kind);
    // The live record behind a handle, or null.
    TweenCore* Find(TweenHandle h);
    TweenCore& At(std::uint32_t slot) { return *mSlots[slot]; }

    void Update(float deltaTime, float unscaledDeltaTime);
    void Kill(TweenCore& c, bool complete, bool silent = false);
    void Complete(TweenCore& c, bool withCallbacks);
    void Restart(TweenCore& c, bool includeDelay);
    void Goto(TweenCore& c, double seconds, bool andPlay);
    void From(TweenCore& c, bool relative);
    void Nest(TweenCore& sequence, std::uint32_t childSlot, double at);
    double FullDuration(const TweenCore& c) const; // the delay and every loop; endless: one loop
    Task<void> AwaitCompletion(TweenCore& c);

    // Visits live root tweens; the visitor may kill, complete or create tweens.
    template <class F>
    int ForEachRoot(F&& visit) {
        Guard g(*this);
        int touched = 0;
        std::size_t n = mRoots.size();
        for (std::size_t i = 0; i < n; ++i) {
            TweenCore& c = *mSlots[mRoots[i]];
            if (c.IsLive() && visit(c))
                ++touched;
        }
        return touched;
    }

    void SetCapacity(int tweeners, int sequences);
    int tweenersCapacity() const { return mTweenerCapacity; }
    int sequencesCapacity() const { return mSequenceCapacity; }
    void Reset();

private:
    struct Guard {
        explicit Guard(TweenManager& m) : manager(m) { ++manager.mDepth; }
        ~Guard() {
            if (--manager.mDepth == 0)
                manager.Flush();
        }
        TweenManager& manager;
    };

    bool TargetGone(const TweenCore& c) const;
    void Start(TweenCore& c);
    void Capture(TweenCore& c);
    void Apply(TweenCore& c, double elapsed, bool forceEnd);
    void SetPosition(TweenCore& c, double position, int loop);
    void MoveSequence(TweenCore& c, double to);
    void MoveChild(TweenCore& child, double local);
    void RewindSequence(TweenCore& c);
    void Fire(TweenCore& c, const TweenCallback& callback);
    void Resolve(TweenCore& c);
    void Release(std::uint32_t slot);
    void Flush();
    void CheckCapacity();

    std::vector<std::unique_ptr<TweenCore>> mSlots;
    std::vector<std::uint32_t> mFree;
    std::vector<std::uint32_t> mRoots;
    int mTweeners = 0;
    int mSequences = 0;
    int mTweenerCapacity = 200;
    int mSequenceCapacity = 50;
    int mDepth = 0;
    int mMute = 0;
    bool mNeedsFlush = false;
};

} // namespace Engine::Detail
