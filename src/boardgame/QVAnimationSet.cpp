/*
 * Plays one clip at a time, handing its pictures to a handler. Setup must supply the owner first,
 * because the frame routine runs on it. The Play overloads either switch clips through Stop and
 * StartAnimationLoop or carry on with the current one through ContinuePlay. FrameLoop then
 * advances the frame after each wait until the playing flag is cleared.
 */
#include "boardgame/QVAnimationSet.h"

#include <limits>

#include "foundation/Logger.h"

namespace Talvorin {

// The routine uses this object's members, so it must be stopped before they go away.
QVAnimationSet::~QVAnimationSet() { Stop(); }

void QVAnimationSet::Setup(Engine::Component* owner, FrameHandler eventHandler) {
    mYielder = owner;
    mEventHandler = std::move(eventHandler);
}

void QVAnimationSet::AddClip(Clip clip) {
    if (clip) {
        mAnimations.push_back(std::move(clip));
    }
}

QVAnimationSet::Clip QVAnimationSet::GetClipOfType(ClipType type) const {
    for (const auto& clip : mAnimations) {
        if (clip->type == type) {
            return clip;
        }
    }
    Logger::LogError("Cannot find clip with type:" + Runtime::EnumToString(type));
    return nullptr;
}

QVAnimationSet::Clip QVAnimationSet::GetClipOfName(std::string_view name) const {
    for (const auto& clip : mAnimations) {
        if (NamesMatch(*clip, name)) {
            return clip;
        }
    }
    Logger::LogError("Cannot find clip with name:" + std::string(name));
    return nullptr;
}

bool QVAnimationSet::NamesMatch(const QVAnimationClipData& clip, std::string_view name) {
    // An empty name matches nothing, so unnamed clips cannot be found by name.
    return !clip.clipName.empty() && clip.clipName == name;
}

std::shared_ptr<Engine::Sprite> QVAnimationSet::GetDefaultFrame() const {
    auto idle = GetClipOfType(ClipType::Idle);
    return idle && !idle->frames.empty() ? idle->frames.front() : nullptr;
}

// The current clip is tested first, so when several clips share a type, the one playing goes on
// instead of the first in the list.
void QVAnimationSet::Play(ClipType type) {
    if (mCurrentClip && mCurrentClip->type == type) {
        ContinuePlay();
        return;
    }
    Play(GetClipOfType(type));
}

void QVAnimationSet::Play(std::string_view name) {
    if (mCurrentClip && NamesMatch(*mCurrentClip, name)) {
        ContinuePlay();
        return;
    }
    Play(GetClipOfName(name));
}

void QVAnimationSet::Play(const Clip& clip) {
    if (!SetupComplete()) {
        Logger::LogError("Setup not complete");
        return;
    }
    if (!clip) {
        return;
    }
    if (clip != mCurrentClip) {
        Stop();
        mCurrentClip = clip;
        StartAnimationLoop();
        return;
    }
    ContinuePlay();
}

// Resumes a paused clip at its frame, but starts a stopped or finished one again from frame 0.
void QVAnimationSet::ContinuePlay() {
    if (!SetupComplete()) {
        Logger::LogError("Setup not complete");
        return;
    }
    if (!mCurrentIsPlaying) {
        StartAnimationLoop();
    }
    mCurrentIsPaused = false;
}

// Resets position, direction and timing only; the handler is not called until FrameChangedEvent.
void QVAnimationSet::Rewind() {
    if (!mCurrentClip) {
        Logger::LogWarning("No clip to rewind");
        return;
    }
    mCurrentFrame = 0;
    mCurrentAnimationDirection = true;
    // A clip without a usable rate holds its first frame.
    mCurrentSecondsPerFrame =
        mCurrentClip->frameRate > 0.0f ? 1.0f / mCurrentClip->frameRate : std::numeric_limits<float>::infinity();
}

void QVAnimationSet::StartAnimationLoop() {
    Rewind();
    if (!mCurrentClip) {
        return;
    }
    mCurrentIsPlaying = true;
    mCurrentIsPaused = false;
    // Shows the first frame at once instead of after the first wait.
    FrameChangedEvent();
    // A routine still running picks up the reset state, so a second one would advance the frames
    // twice as fast.
    if (!LoopRunning() && mYielder) {
        mCurrentLoop = mYielder->StartRoutine(FrameLoop());
    }
}

bool QVAnimationSet::LoopRunning() const {
    // A routine also ends with its owner's deactivation, leaving a stale handle behind.
    return mCurrentLoop.IsValid() && mYielder && mYielder->IsRoutineRunning(mCurrentLoop);
}

Engine::Routine QVAnimationSet::FrameLoop() {
    while (mCurrentIsPlaying) {
        co_await Engine::WaitForSeconds{mCurrentSecondsPerFrame};
        // While paused the routine keeps waiting without moving the frame, and continue goes back
        // to the loop's playing test.
        if (mCurrentIsPaused || !mCurrentIsPlaying || !mCurrentClip) {
            continue;
        }
        // A Once clip of three frames shows 0, 1, 2, and the step after that clears the playing
        // flag and hands out frame 2 again.
        QVAnimationClipData::UpdateFrame(mCurrentFrame, mCurrentClip->wrap, mCurrentAnimationDirection,
                                         static_cast<int>(mCurrentClip->frames.size()), mCurrentIsPlaying);
        FrameChangedEvent();
    }
    mCurrentLoop = {};
}

void QVAnimationSet::FrameChangedEvent() {
    // A clip without frames (logged where it was read) leaves the picture as it is.
    if (!mCurrentClip || !mEventHandler || mCurrentClip->frames.empty()) {
        return;
    }
    const auto& frames = mCurrentClip->frames;
    mEventHandler(frames[static_cast<std::size_t>(
        QVAnimationClipData::ClampFrameNumber(mCurrentFrame, static_cast<int>(frames.size())))]);
}

// The clip and frame are kept, so playing the same clip later goes through ContinuePlay.
void QVAnimationSet::Stop() {
    if (mCurrentLoop.IsValid() && mYielder) {
        mYielder->StopRoutine(mCurrentLoop);
    }
    mCurrentLoop = {};
    mCurrentIsPlaying = false;
}

void QVAnimationSet::Clear() {
    // Must come before the owner is cleared, since Stop needs it to end the routine.
    Stop();
    ResetAnimationVariables();
    mEventHandler = nullptr;
    mYielder = nullptr;
}

void QVAnimationSet::ResetAnimationVariables() {
    mCurrentClip = nullptr;
    mCurrentFrame = 0;
    mCurrentIsPaused = false;
    mCurrentIsPlaying = false;
    mCurrentAnimationDirection = true;
    mCurrentSecondsPerFrame = 0.0f;
}

} // namespace Talvorin
