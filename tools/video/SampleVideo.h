#pragma once

#include <string>

namespace Media {

// A generated clip: moving colour bands and, with sound, a soft tone.
struct SampleVideoSpec {
    int width = 320;
    int height = 180;
    int fps = 30;
    double seconds = 1.0;
    bool sound = true;
};

// Writes an MP4 (MPEG-4 part 2 pictures, AAC sound) through libavformat/libavcodec, so no
// ffmpeg program is needed. Empty on success, else why it failed (the file is then removed).
class SampleVideo {
public:
    static std::string Write(const std::string& path, const SampleVideoSpec& spec);
};

} // namespace Media
