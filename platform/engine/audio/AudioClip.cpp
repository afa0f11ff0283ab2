/*
 * Works out a sound's length, sample rate and channel count from its WAV or Ogg Vorbis headers,
 * and keeps the undecoded bytes beside them. Clips are built in FromBytes: LoadFromBundle and
 * Silent both end there, and it picks ReadWav or ReadOgg by the first four bytes. Input that
 * cannot be read comes back as a failure value before a clip is made.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/io/AssetBundle.h"

#include <cstring>

namespace Engine {

namespace {

// Little-endian: 44 AC 00 00 gives 44100. Each byte is widened before its shift, since shifting a
// promoted int by 24 could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
    float length = 0.0f;
    int frequency = 0;
    int channels = 0;
};

// Walks the chunks after the 12-byte RIFF header up to the data chunk. The format chunk must come
// before it: without one, channels, rate and blockAlign are still 0 and no length can be worked
// out.
IoResult<Format> ReadWav(const std::vector<std::uint8_t>& b) {
    if (b.size() < 12 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return IoResult<Format>::Failure("not a WAVE file");
    std::size_t pos = 12;
    int channels = 0, rate = 0, blockAlign = 0;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = U32(b.data() + pos + 4);
        const std::uint8_t* body = b.data() + pos + 8;
        std::size_t available = b.size() - pos - 8;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
            // Both tests are needed: size is what the header claims, available is what the file
            // holds, and the reads below go up to byte 13 of the body.
            if (size < 16 || available < 16)
                return IoResult<Format>::Failure("truncated format chunk");
            channels = U16(body + 2);
            rate = static_cast<int>(U32(body + 4));
            blockAlign = U16(body + 12);
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            if (channels <= 0 || rate <= 0 || blockAlign <= 0)
                return IoResult<Format>::Failure("data before a valid format chunk");
            // A header that claims more data than the file holds: the sound is what is there.
            std::size_t bytes = std::min<std::size_t>(size, available);
            Format f;
            f.channels = channels;
            f.frequency = rate;
            // Whole frames only, so a partial last one is dropped: 176400 bytes at blockAlign 4
            // are 44100 frames, or 1 second at 44100 Hz.
            f.length = static_cast<float>(static_cast<double>(bytes / static_cast<std::size_t>(blockAlign)) / rate);
            return f;
        }
        pos += 8 + size + (size & 1);
    }
    return IoResult<Format>::Failure("no data chunk");
}

IoResult<Format> ReadOgg(const std::vector<std::uint8_t>& b) {
    // The identification header sits in the first page; the last page's granule
    // position is the number of samples per channel.
    const std::uint8_t* data = b.data();
    if (b.size() < 58)
        return IoResult<Format>::Failure("truncated Ogg stream");
    std::size_t segments = data[26];
    std::size_t packet = 27 + segments;
    if (packet + 16 > b.size() || data[packet] != 1 || std::memcmp(data + packet + 1, "vorbis", 6) != 0)
        return IoResult<Format>::Failure("not an Ogg Vorbis stream");
    Format f;
    f.channels = data[packet + 11];
    f.frequency = static_cast<int>(U32(data + packet + 12));
    if (f.channels <= 0 || f.frequency <= 0)
        return IoResult<Format>::Failure("bad Vorbis header");
    // Searches backwards from the last offset where a full 27-byte page header fits, so the final
    // page is met first. In 100 bytes the search starts at offset 73.
    for (std::size_t pos = b.size() - 27 + 1; pos-- > 0;) {
        if (std::memcmp(data + pos, "OggS", 4) == 0) {
            std::uint64_t granule = U32(data + pos + 6) | (static_cast<std::uint64_t>(U32(data + pos + 10)) << 32);
            // All bits set means that no packet ends on this page, so an earlier page has to give
            // the position. A granule of 96000 at 48000 Hz is 2 seconds.
            if (granule != ~std::uint64_t{0}) {
                f.length = static_cast<float>(static_cast<double>(granule) / f.frequency);
                return f;
            }
        }
    }
    return IoResult<Format>::Failure("no Ogg page with a position");
}

} // namespace

IoResult<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::vector<std::uint8_t> bytes, std::string name) {
    // This failure stands when neither signature matches, and also for input shorter than four
    // bytes.
    IoResult<Format> format = IoResult<Format>::Failure("unknown sound format");
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        format = ReadWav(bytes);
    else if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        format = ReadOgg(bytes);
    if (!format)
        return IoResult<std::shared_ptr<AudioClip>>::Failure("Audio clip " + name + ": " + format.error());
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name = std::move(name);
    clip->mBytes = std::move(bytes);
    clip->mLength = format->length;
    clip->mFrequency = format->frequency;
    clip->mChannels = format->channels;
    return clip;
}

IoResult<std::shared_ptr<AudioClip>> AudioClip::LoadFromBundle(const AssetBundle& bundle,
                                                               std::string_view contentPath) {
    auto bytes = bundle.LoadBytes(contentPath);
    if (!bytes)
        return IoResult<std::shared_ptr<AudioClip>>::Failure(bytes.error());
    std::string name(contentPath);
    if (auto slash = name.find_last_of('/'); slash != std::string::npos)
        name = name.substr(slash + 1);
    // The folders are already gone, so a dot in a folder name cuts nothing: a.b/click.ogg gives
    // click.
    if (auto dot = name.find_last_of('.'); dot != std::string::npos)
        name = name.substr(0, dot);
    return FromBytes(std::move(bytes).value(), std::move(name));
}

// Builds a whole WAV in memory and parses it like a loaded one. 0.5 seconds give 11025 frames,
// 22050 data bytes and a RIFF size of 22086. Zero or negative time leaves just the 44 header
// bytes, which ReadWav accepts with length 0.
std::shared_ptr<AudioClip> AudioClip::Silent(float seconds, std::string name) {
    constexpr std::uint32_t kRate = 22050;
    std::uint32_t frames = static_cast<std::uint32_t>(std::max(0.0f, seconds) * kRate);
    std::uint32_t dataSize = frames * 2;
    // 16-bit mono PCM.
    std::uint8_t header[44] = {'R', 'I', 'F', 'F', 0,  0, 0,   0,   'W', 'A', 'V', 'E', 'f', 'm', 't',
                               ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0,   0,   0,   0,   0,   0,
                               0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (std::size_t i = 0; i < 4; ++i)
            header[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(4, 36 + dataSize);
    put32(24, kRate);
    put32(28, kRate * 2);
    put32(40, dataSize);
    std::vector<std::uint8_t> b(header, header + sizeof header);
    b.resize(b.size() + dataSize, 0);
    return std::move(FromBytes(std::move(b), std::move(name))).value();
}

// A clip that the mixer has not decoded has a null chunk, which FreeNativeChunk skips.
AudioClip::~AudioClip() { Detail::AudioDevice::FreeChunk(nativeChunk); }

} // namespace Engine
