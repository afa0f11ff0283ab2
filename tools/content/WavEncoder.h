#pragma once

#include <string>
#include <vector>

namespace Content {

class WavEncoder {
public:
    // Mono samples in -1..1 to a 16-bit PCM RIFF/WAVE file.
    static std::string Encode(const std::vector<float>& samples, int sampleRate);
};

} // namespace Content
