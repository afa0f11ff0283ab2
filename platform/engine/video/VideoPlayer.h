#pragma once
// Plays a video file into an RGBA texture on the game clock; its sound plays through an
// AudioSource on the same object (windowed runs only: headless the sound stays undecoded).
// Headless the pictures still advance, so a run waits out the file's length exactly.
// A missing or damaged file is logged, raises errorReceived, and a Play on it ends at the
// next frame (loopPointReached), so nobody waits for a video that cannot come.

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioSource;
class Texture2D;
class VideoDecoder;

class VideoPlayer : public Cloneable<VideoPlayer> {
public:
    VideoPlayer();
    // Settings only: a copy starts unprepared.
    VideoPlayer(const VideoPlayer& other);
    ~VideoPlayer() override;

    const std::string& url() const { return mUrl; }
    // A new address stops the current video.
    void SetUrl(std::string path);
    bool isLooping = false;

    // Opens the file and shows its first picture; prepareCompleted or errorReceived fire before it returns.
    void Prepare();
    // Prepares first when needed (not again after a failed preparation).
    void Play();
    void Pause();
    // Back to the start; the file is closed and the texture dropped.
    void Stop();

    bool isPrepared() const { return mDecoder != nullptr; }
    bool isPlaying() const { return mPlaying; }
    // Seconds into the video.
    double time() const { return mTime; }
    // Seconds the video lasts (0 before it is prepared).
    double length() const { return mLength; }
    // Pictures shown since the video started.
    std::int64_t frame() const { return mFrames; }
    int width() const;
    int height() const;
    const std::shared_ptr<Texture2D>& texture() const { return mTexture; }

    Event<> prepareCompleted;
    // The end of the video (each turn when looping); also after a failed Play.
    Event<> loopPointReached;
    Event<const std::string&> errorReceived;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Fail(std::string message);
    // Shows the next picture when one is due; false when the pictures ran out.
    bool ShowDuePictures();
    bool ReadPending();
    void StartSound();
    void Close();

    std::string mUrl;
    std::unique_ptr<VideoDecoder> mDecoder;
    std::shared_ptr<Texture2D> mTexture;
    Ref<AudioSource> mSound;
    std::vector<std::uint8_t> mPending;
    double mPendingTime = 0;
    bool mHasPending = false;
    double mLastPictureEnd = 0;
    double mTime = 0;
    double mLength = 0;
    std::int64_t mFrames = 0;
    bool mPlaying = false;
    bool mFailed = false;
    bool mEndDue = false;
};

} // namespace Engine
