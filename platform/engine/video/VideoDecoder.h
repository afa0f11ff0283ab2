#pragma once
// Reads one video file: its pictures one by one as RGBA, its sound whole as a WAV. libav stays
// behind this type. Main thread only; one reader per file.

#include "engine/io/IoResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class VideoDecoder {
public:
    // Pictures larger than this a side are refused rather than allocated.
    static constexpr int kMaxSide = 4096;

    // A missing, unreadable or picture-less file gives an error value.
    static IoResult<std::unique_ptr<VideoDecoder>> Open(const std::string& path);
    // The sound track as 16-bit stereo WAV bytes at 44.1 kHz; empty when the file has none.
    static IoResult<std::vector<std::uint8_t>> DecodeSoundAsWav(const std::string& path);

    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;
    ~VideoDecoder();

    int Width() const;
    int Height() const;
    // Seconds, as the file states it; 0 when it does not.
    double Duration() const;
    // Seconds one picture stays up (from the stream's frame rate; 1/30 when unknown).
    double FrameDuration() const;

    // The next picture into `rgba` (Width x Height x 4, top row first) and its time in seconds.
    // False at the end of the pictures or on damage; error() is empty at a clean end.
    bool NextFrame(std::vector<std::uint8_t>& rgba, double& seconds);
    const std::string& error() const;
    // Back to the first picture.
    IoStatus Rewind();

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace Engine
