/*
 * Checks audio sources and clips without a sound card. Most source tests step a headless app frame
 * by frame and compare the playback position with the time those frames add up to, while one opens
 * the device on a dummy driver to take the mixer path. The clip tests build small WAV and Ogg
 * headers in memory and check that length, channel count and rate are read from them, or that
 * unusable bytes give an error.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

using namespace Engine;

namespace {

constexpr float kTol = 1e-3f;
// Turns seconds into frames at 60 per second. The added half rounds to the nearest frame, so a
// product just under a whole number does not lose one: 0.25 s gives 15.
int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// Gives each test one source on its own object and a silent clip of one second, so positions read
// directly as fractions of the clip.
class AudioTest : public ::testing::Test {
protected:
    // Declared first, so the app exists before the members below create objects in it.
    Testing::HeadlessApp app;
    GameObject* object = GameObject::Create("Music");
    AudioSource& source = object->AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> clip = AudioClip::Silent(1.0f, "theme");
};

// After 30 frames the clip is half played. The next 36 bring the total to 1.1 s, past its end, so
// the source stops and its position returns to 0 instead of staying at the end.
TEST_F(AudioTest, HeadlessNeverOpensADeviceYetSourcesKeepTime) {
    source.SetClip(clip);
    source.Play();
    source.PlayOneShot(clip, 0.5f);
    app.StepFrames(Frames(0.5f));
    EXPECT_FALSE(Detail::AudioDevice::IsOpen());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, kTol);
    app.StepFrames(Frames(0.6f));
    EXPECT_FALSE(source.isPlaying()); // a clip that does not loop ends
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(app.Logs().Count(LogType::Warning), 0);
}

// 75 frames are 1.25 s, which wraps once around the one second clip to 0.25. The time scale is 0
// during all of them, so a source driven by scaled time would still stand at 0.
TEST_F(AudioTest, LoopingWrapsAndRealTimeIgnoresTheTimeScale) {
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    Time::SetTimeScale(0.0f);
    app.StepFrames(Frames(1.25f));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, kTol);
}

// Only 15 frames before the pause and 15 after the listener resumes may count, giving 0.5 s. The
// two held stretches of 30 frames each would otherwise add a full second.
TEST_F(AudioTest, PauseAndListenerPauseHoldThePlace) {
    source.SetClip(clip);
    source.Play();
    app.StepFrames(Frames(0.25f));
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    app.StepFrames(Frames(0.5f));
    source.UnPause();
    EXPECT_NEAR(source.time(), 0.25f, kTol);
    AudioListener::SetPause(true);
    app.StepFrames(Frames(0.5f));
    AudioListener::SetPause(false);
    app.StepFrames(Frames(0.25f));
    EXPECT_NEAR(source.time(), 0.5f, kTol);
}

TEST_F(AudioTest, SettingsAndPlayOnAwake) {
    // Volume is clamped to 1, while a pitch above 1 is kept.
    source.SetVolume(2.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    source.SetPitch(1.5f);
    EXPECT_EQ(source.pitch(), 1.5f);

    auto* other = GameObject::Create("Ambience");
    // Switched off before the component is added, so the clip can be set before the source wakes.
    // Activation then starts it with no call to Play.
    other->SetActive(false);
    auto& ambience = other->AddComponent<AudioSource>();
    ambience.SetClip(clip);
    other->SetActive(true);
    EXPECT_TRUE(ambience.isPlaying());
    ambience.SetTime(0.75f);
    EXPECT_NEAR(ambience.time(), 0.75f, kTol);
    ambience.SetClip(AudioClip::Silent(2.0f)); // a new clip stops the old one
    EXPECT_FALSE(ambience.isPlaying());
    ambience.Play();
    // Deactivating the object stops playback, it does not merely mute it.
    other->SetActive(false);
    EXPECT_FALSE(ambience.isPlaying());
}

// The clip loops so that the source cannot finish by itself before it is destroyed. Destruction
// takes effect at the end of the first frame, and the later frames then run without the source.
// Getting through them is the whole check.
TEST_F(AudioTest, DestroyedPlayingSourceLeavesTheMixer) {
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    Object::Destroy(object);
    app.StepFrames(3); // the frame hook must not reach the destroyed source
    SUCCEED();
}

// Builds a 16-bit PCM WAV: a 44-byte header followed by silence. The size written in the data
// chunk (dataBytes) and the bytes really present (actual) are separate, so a test can make the
// header claim more than there is.
std::vector<std::uint8_t> Wav(std::uint32_t rate, std::uint16_t channels, std::uint32_t dataBytes, std::size_t actual) {
    std::vector<std::uint8_t> b(44 + actual, 0);
    // WAV numbers are little-endian, so the lowest byte goes first.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // The RIFF size stays as filler text, so the length has to come from the chunks and the buffer
    // size.
    std::memcpy(b.data(), "RIFFxxxxWAVEfmt ", 16);
    put32(16, 16);
    b[20] = 1;
    b[22] = static_cast<std::uint8_t>(channels);
    put32(24, rate);
    // Bytes per second: two bytes per sample for each channel.
    put32(28, rate * channels * 2);
    b[32] = static_cast<std::uint8_t>(channels * 2);
    b[34] = 16;
    std::memcpy(b.data() + 36, "data", 4);
    put32(40, dataBytes);
    return b;
}

TEST(AudioClipTest, LengthFromTheHeader) {
    // 32000 bytes at 8000 frames per second and 4 bytes per stereo frame make exactly 1 s.
    auto stereo = AudioClip::FromBytes(Wav(8000, 2, 32000, 32000), "a");
    ASSERT_TRUE(stereo) << stereo.error();
    EXPECT_NEAR((*stereo)->length(), 1.0f, 1e-4f);
    EXPECT_EQ((*stereo)->channels(), 2);
    EXPECT_EQ((*stereo)->frequency(), 8000);
    // A header claiming more than the file holds: the length of what is there.
    auto cut = AudioClip::FromBytes(Wav(8000, 1, 1600000, 8000), "cut");
    // The 8000 bytes present make 0.5 s at 2 bytes per frame; the claimed 1600000 would have made
    // 100 s.
    ASSERT_TRUE(cut);
    EXPECT_NEAR((*cut)->length(), 0.5f, 1e-4f);
}

TEST(AudioClipTest, OggLengthFromTheLastPage) {
    // First page: the Vorbis identification packet; last page: granule 44100 * 3.
    std::vector<std::uint8_t> b(28 + 30 + 27, 0);
    std::memcpy(b.data(), "OggS", 4);
    // One segment of 30 bytes: the page header is 27 bytes plus this one-entry table, so the
    // packet starts at 28.
    b[26] = 1;
    b[27] = 30;
    std::size_t p = 28;
    // Packet type 1 and the word "vorbis" mark the identification packet. A 4-byte version
    // follows, which puts the channel count at offset 11 and the rate at 12.
    b[p] = 1;
    std::memcpy(b.data() + p + 1, "vorbis", 6);
    b[p + 11] = 2;
    std::uint32_t rate = 44100;
    std::memcpy(b.data() + p + 12, &rate, 4);
    // 28 header bytes plus the 30-byte packet. The last page is a bare header, since only its
    // granule position at offset 6 is needed: 132300 samples at 44100 per second are 3 s.
    std::size_t last = 58;
    std::memcpy(b.data() + last, "OggS", 4);
    std::uint64_t granule = 44100ull * 3;
    std::memcpy(b.data() + last + 6, &granule, 8);
    auto clip = AudioClip::FromBytes(b, "ogg");
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_NEAR((*clip)->length(), 3.0f, 1e-4f);
    EXPECT_EQ((*clip)->channels(), 2);
}

TEST(AudioClipTest, BadBytesAreAnError) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"unknown", {'A', 'B', 'C', 'D', 0, 0}},
        {"riff without data", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"truncated ogg", {'O', 'g', 'g', 'S', 0, 0}},
    };
    // The error must carry the name given to FromBytes, so that a log line tells which clip
    // failed.
    for (auto& c : cases) {
        auto clip = AudioClip::FromBytes(c.bytes, c.name);
        ASSERT_FALSE(clip) << c.name;
        EXPECT_NE(clip.error().find(c.name), std::string::npos);
    }
}

} // namespace

namespace {

// A window run on SDL's dummy audio driver: the mixer path (decode, channels, seeking)
// behaves like the silent one on the clock.
TEST(AudioMixerTest, DummyDriverPlaysThroughTheMixer) {
    Testing::HeadlessApp app;
    // Must be set before anything opens the device, as SDL reads the driver name when audio
    // starts.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Application::SetHeadless(false);
    auto* object = GameObject::Create("Sfx");
    auto& source = object->AddComponent<AudioSource>();
    auto clip = AudioClip::Silent(0.5f);
    source.SetClip(clip);
    source.Play();
    // Seeks while already playing, so the checks below count from 0.25 s.
    source.SetTime(0.25f);
    source.PlayOneShot(clip);
    // These loop and so never give their channel back, which forces the mixer to cope with more
    // sources than it began with.
    for (int i = 0; i < 40; ++i) {
        auto& extra = object->AddComponent<AudioSource>(); // more sources than the first channels
        extra.SetClip(clip);
        extra.SetLoop(true);
        extra.Play();
    }
    EXPECT_TRUE(Detail::AudioDevice::IsOpen());
    Application::SetHeadless(true);
    app.StepFrames(Frames(0.1f));
    // 0.25 s plus 6 frames is 0.35 s. The next 18 frames reach 0.65 s, beyond the 0.5 s clip, so
    // the source has ended.
    EXPECT_NEAR(source.time(), 0.35f, 0.02f);
    app.StepFrames(Frames(0.3f));
    EXPECT_FALSE(source.isPlaying());
    // The environment belongs to the whole process, so it is cleared for the tests that follow.
    unsetenv("SDL_AUDIODRIVER");
}

} // namespace
