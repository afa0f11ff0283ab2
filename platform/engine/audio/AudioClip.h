#pragma once
// A sound: WAV (PCM) or OGG Vorbis bytes, their length and format read from the header
// (so headless runs know how long a clip lasts without decoding it), decoded for the
// mixer only when a real device plays it.

#include "engine/io/IoResult.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetBundle;

class AudioClip {
public:
    // A truncated or unknown file gives an error value.
    static IoResult<std::shared_ptr<AudioClip>> FromBytes(std::vector<std::uint8_t> bytes, std::string name);
    static IoResult<std::shared_ptr<AudioClip>> LoadFromBundle(const AssetBundle& bundle, std::string_view contentPath);
    // A silent clip of that length (tests, placeholders).
    static std::shared_ptr<AudioClip> Silent(float seconds, std::string name = "silence");

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    std::string name;
    float length() const { return mLength; }
    int frequency() const { return mFrequency; }
    int channels() const { return mChannels; }
    int samples() const { return static_cast<int>(static_cast<double>(mLength) * mFrequency + 0.5); }
    const std::vector<std::uint8_t>& bytes() const { return mBytes; }

    // The mixer's decoded form, owned by the clip (audio module only).
    void* nativeChunk = nullptr;

private:
    AudioClip() = default;
    std::vector<std::uint8_t> mBytes;
    float mLength = 0.0f;
    int mFrequency = 0;
    int mChannels = 0;
};

} // namespace Engine
