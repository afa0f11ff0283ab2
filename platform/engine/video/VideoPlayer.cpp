/*
 * Plays a video by comparing picture times with a clock that Update advances by the frame's delta
 * time. Prepare opens the decoder and reads one picture ahead into mPending; ShowDuePictures moves
 * it into the texture once its time has come and reads the next. When the pictures have run out
 * and the last has had its full time, Update loops or stops and raises loopPointReached. The sound
 * runs in an AudioSource that is started, paused and stopped alongside, but does not steer the
 * clock.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Texture2D.h"
#include "engine/video/VideoDecoder.h"

#include <algorithm>
#include <utility>

namespace Engine {

// Listeners, playback state and the AudioSource reference are left out, so a copy does not control
// the original's sound.
VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Cloneable<VideoPlayer>(other), isLooping(other.isLooping), mUrl(other.mUrl) {}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string path) {
    // Setting the same path again changes nothing, so an earlier failure stays in force too.
    if (path == mUrl)
        return;
    Stop();
    mUrl = std::move(path);
    mFailed = false;
}

int VideoPlayer::width() const { return mTexture ? mTexture->Width() : 0; }
int VideoPlayer::height() const { return mTexture ? mTexture->Height() : 0; }

// The message is taken by value because it may come from the decoder's own error string, which
// Close destroys. Listeners run last, when the player is already closed.
void VideoPlayer::Fail(std::string message) {
    mFailed = true;
    Close();
    Debug::LogError("Video: " + message);
    errorReceived.Invoke(message);
}

void VideoPlayer::Prepare() {
    if (mDecoder)
        return;
    if (mUrl.empty()) {
        Fail("no video file set");
        return;
    }
    auto opened = VideoDecoder::Open(mUrl);
    if (!opened) {
        Fail(opened.error());
        return;
    }
    mDecoder = std::move(opened).value();
    mFailed = false;
    mTime = 0;
    mFrames = 0;
    mLastPictureEnd = 0;
    mLength = mDecoder->Duration();
    mTexture = Texture2D::Create(mDecoder->Width(), mDecoder->Height());
    mTexture->name = mUrl;
    if (!ReadPending()) {
        Fail(mDecoder && !mDecoder->error().empty() ? mDecoder->error() : mUrl + " holds no picture");
        return;
    }
    ShowDuePictures();
    prepareCompleted.Invoke();
}

bool VideoPlayer::ReadPending() {
    mHasPending = mDecoder->NextFrame(mPending, mPendingTime);
    return mHasPending;
}

bool VideoPlayer::ShowDuePictures() {
    // A slow frame can make several pictures due: at 25 per second, a step from 0 to 0.1 s passes
    // those at 0.04 and 0.08, and the later one stays. The small margin absorbs rounding in the
    // summed time.
    while (mHasPending && mPendingTime <= mTime + 1e-9) {
        // Swapping avoids copying the pixels; the texture's old buffer becomes the target of the
        // next read.
        std::swap(mTexture->EditPixels(), mPending);
        ++mFrames;
        mLastPictureEnd = mPendingTime + mDecoder->FrameDuration();
        ReadPending();
    }
    if (!mHasPending && !mDecoder->error().empty()) {
        // A damaged packet mid-file: what was shown stays, the video ends here.
        Debug::LogError("Video: " + mDecoder->error());
        errorReceived.Invoke(mDecoder->error());
        // The length shrinks to what could be shown, so that Update does not wait out the missing
        // part.
        if (mLength <= 0 || mLength > mLastPictureEnd)
            mLength = mLastPictureEnd;
    }
    return mHasPending;
}

void VideoPlayer::StartSound() {
    // Headless the sound device is silent anyway: no reason to decode the track.
    if (Application::IsHeadless())
        return;
    if (!mSound) {
        auto wav = VideoDecoder::DecodeSoundAsWav(mUrl);
        if (!wav) {
            Debug::LogWarning("Video: plays without sound: " + wav.error());
            return;
        }
        // Covers both an empty result, for no sound track, and a bare header without samples.
        if (wav->size() <= 44)
            return;
        auto clip = AudioClip::FromBytes(std::move(wav).value(), mUrl);
        if (!clip) {
            Debug::LogWarning("Video: plays without sound: " + clip.error());
            return;
        }
        auto& source = gameObject().AddComponent<AudioSource>();
        source.playOnAwake = false;
        source.SetClip(std::move(clip).value());
        mSound = &source;
    }
    mSound->SetLoop(false);
    mSound->SetTime(static_cast<float>(mTime));
    mSound->Play();
}

void VideoPlayer::Play() {
    if (mPlaying)
        return;
    // A file that failed once is not read again until the address changes.
    if (!mFailed)
        Prepare();
    if (!mDecoder) {
        // Nothing to show: the end comes at the next frame, as for a very short video.
        mEndDue = true;
        return;
    }
    mPlaying = true;
    // A sound stopped partway was paused and resumes there; otherwise it starts at the current
    // video time.
    if (mSound && !mSound->isPlaying() && mSound->time() > 0)
        mSound->UnPause();
    else
        StartSound();
}

void VideoPlayer::Pause() {
    mPlaying = false;
    if (mSound)
        mSound->Pause();
}

void VideoPlayer::Close() {
    mPlaying = false;
    mDecoder.reset();
    mTexture.reset();
    mPending.clear();
    mHasPending = false;
    mTime = 0;
    mLength = 0;
    mFrames = 0;
    if (mSound)
        mSound->Stop();
}

void VideoPlayer::Stop() {
    Close();
    mEndDue = false;
}

void VideoPlayer::Update() {
    if (mEndDue) {
        mEndDue = false;
        loopPointReached.Invoke();
        return;
    }
    if (!mPlaying || !mDecoder)
        return;
    mTime += Time::DeltaTime();
    if (ShowDuePictures())
        return;
    // Files often state the last picture's start as their length; it still shows a frame long.
    const double end = std::max(mLength, mLastPictureEnd);
    // With a stated length of 2.0 and a last picture at 2.0 lasting 0.04, the end comes at 2.04.
    if (mTime + 1e-9 < end)
        return;
    mLength = end;
    if (isLooping) {
        if (auto rewound = mDecoder->Rewind(); !rewound) {
            Fail(rewound.error());
            // Set after Fail, so those waiting for the end still get it on the next Update.
            mEndDue = true;
            return;
        }
        mTime = 0;
        // The read-ahead is empty at this point, so it must be refilled before the first picture
        // can be shown again.
        ReadPending();
        ShowDuePictures();
        if (mSound) {
            mSound->SetTime(0);
            mSound->Play();
        }
    } else {
        mPlaying = false;
        mTime = end;
        if (mSound)
            mSound->Stop();
    }
    // Raised last, so listeners find the player already rewound or stopped.
    loopPointReached.Invoke();
}

void VideoPlayer::OnDisable() { Pause(); }

void VideoPlayer::OnDestroy() { Stop(); }

} // namespace Engine
