/*
 * Builds the whole file in memory: a 44-byte header, then two little-endian bytes per sample.
 */
#include "tools/content/WavEncoder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Content {

namespace {

void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out += char((value >> (8 * i)) & 0xff);
}

void PutU16(std::string& out, std::uint16_t value) {
    out += char(value & 0xff);
    out += char(value >> 8);
}

} // namespace

std::string WavEncoder::Encode(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts what follows this field, the other 36 header bytes plus the data, so 100 samples give
    // 236.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, std::uint32_t(sampleRate));
    PutU32(out, std::uint32_t(sampleRate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (float sample : samples) {
        // Clamping before scaling keeps the result inside 16 bits: 1.5 gives 32767, and -1.0 gives
        // -32767.
        const auto value = std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        PutU16(out, std::uint16_t(value));
    }
    return out;
}

} // namespace Content
