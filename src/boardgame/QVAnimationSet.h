#pragma once
// The frame player behind a token: its clips, the clip that plays and a frame routine run by
// the owner on scaled time, which hands each new frame's picture to the handler.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "boardgame/QVAnimationClipData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Sprite;
}

namespace Talvorin {

class QVAnimationSet {
public:
    using ClipType = QVAnimationClipData::ClipType;
    using Clip = std::shared_ptr<const QVAnimationClipData>;
    using FrameHandler = std::function<void(const std::shared_ptr<Engine::Sprite>&)>;

    QVAnimationSet() = default;
    // The frame routine points at its set: a set stays where it was made.
    QVAnimationSet(const QVAnimationSet&) = delete;
    QVAnimationSet& operator=(const QVAnimationSet&) = delete;
    ~QVAnimationSet();

    void Setup(Engine::Component* owner, FrameHandler eventHandler);
    void AddClip(Clip clip);
    Clip GetClipOfType(ClipType type) const;
    Clip GetClipOfName(std::string_view name) const;
    static bool NamesMatch(const QVAnimationClipData& clip, std::string_view name);
    // The first frame of the Idle clip.
    std::shared_ptr<Engine::Sprite> GetDefaultFrame() const;

    void Play(ClipType type);
    void Play(const Clip& clip);
    void Play(std::string_view name);
    void ContinuePlay();
    void StartAnimationLoop();
    void Rewind();
    void Stop();
    void Pause() { mCurrentIsPaused = true; }
    void Resume() { mCurrentIsPaused = false; }
    bool IsPlaying() const { return mCurrentIsPlaying; }
    // Stops and forgets everything but the clips; Setup is needed again.
    void Clear();
    // The resets of Clear, keeping the routine, the owner and the handler.
    void ResetAnimationVariables();
    void FrameChangedEvent();

    const std::vector<Clip>& Animations() const { return mAnimations; }
    const Clip& CurrentClip() const { return mCurrentClip; }
    int CurrentFrame() const { return mCurrentFrame; }
    bool IsPaused() const { return mCurrentIsPaused; }
    bool Incrementing() const { return mCurrentAnimationDirection; }
    float SecondsPerFrame() const { return mCurrentSecondsPerFrame; }
    bool LoopRunning() const;

private:
    bool SetupComplete() const { return static_cast<bool>(mYielder); }
    Engine::Routine FrameLoop();

    std::vector<Clip> mAnimations;
    Clip mCurrentClip;
    int mCurrentFrame = 0;
    bool mCurrentIsPlaying = false;
    bool mCurrentAnimationDirection = true;
    Engine::RoutineHandle mCurrentLoop;
    bool mCurrentIsPaused = false;
    float mCurrentSecondsPerFrame = 0.0f;
    FrameHandler mEventHandler;
    Engine::Ref<Engine::Component> mYielder;
};

} // namespace Talvorin
