/*
 * Plays generated clips on a headless app and checks pictures, events and sound against the game
 * clock, which moves 1/60 s a frame. The suite writes its files once, and each test gets its own
 * app and event counters. Tests start a player, step frames and read its state; the last one calls
 * the decoder directly and hands its sound to the audio layer.
 */
#include "engine/video/VideoPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Texture2D.h"
#include "engine/video/VideoDecoder.h"
#include "tests/harness/HeadlessApp.h"
#include "tools/video/SampleVideo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// One generated folder for the whole suite: a 1 s clip at 30 fps with sound, one without.
class VideoPlayerTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test runs that overlap from writing over or deleting
    // each other's files. The spec is reused with only the sound switched off, so the two clips
    // differ in nothing else that is set here.
    static void SetUpTestSuite() {
        sFolder = fs::temp_directory_path() / ("mirelo-video-test-" + std::to_string(::getpid()));
        fs::create_directories(sFolder);
        Media::SampleVideoSpec spec;
        spec.width = 64;
        spec.height = 48;
        spec.fps = 30;
        spec.seconds = 1.0;
        ASSERT_EQ(Media::SampleVideo::Write(Clip(), spec), "");
        spec.sound = false;
        ASSERT_EQ(Media::SampleVideo::Write(Silent(), spec), "");
    }
    static void TearDownTestSuite() { fs::remove_all(sFolder); }
    static std::string Clip() { return (sFolder / "clip.mp4").string(); }
    static std::string Silent() { return (sFolder / "silent.mp4").string(); }
    static std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path path = sFolder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    static std::string ClipBytes() {
        std::ifstream in(Clip(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Both events are counted in the fixture, so all players of one test add to the same two
    // counters. The player is returned idle, before any file is prepared or played.
    VideoPlayer& Player(const std::string& url) {
        auto& player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        player.SetUrl(url);
        player.loopPointReached.Subscribe([this] { ++ends; });
        player.errorReceived.Subscribe([this](const std::string&) { ++errors; });
        return player;
    }

    static inline fs::path sFolder;
    Testing::HeadlessApp app;
    int ends = 0;
    int errors = 0;
};

TEST_F(VideoPlayerTest, AOneSecondClipShowsEachPictureOnceAndEndsOnceAfterItsLength) {
    auto& player = Player(Clip());
    player.Prepare();
    ASSERT_TRUE(player.isPrepared());
    EXPECT_EQ(player.width(), 64);
    EXPECT_EQ(player.height(), 48);
    EXPECT_NEAR(player.length(), 1.0, 0.05);
    EXPECT_EQ(player.frame(), 1); // the first picture is up before playing

    player.Play();
    // 59 frames are about 0.983 s, just short of the one second clip, and two more make about
    // 1.017 s. The end must fall between them.
    app.StepFrames(59);
    EXPECT_EQ(ends, 0); // headless waits out the file's length on the game clock
    EXPECT_TRUE(player.isPlaying());
    app.StepFrames(2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.isPlaying());
    // The counter starts at 1 with the prepared picture, so 30 pictures a second for one second
    // end at exactly 30.
    EXPECT_EQ(player.frame(), 30);
    app.StepFrames(60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(VideoPlayerTest, PicturesReachTheTextureAndChangeAsTheClipPlays) {
    auto& player = Player(Clip());
    player.Play();
    ASSERT_TRUE(player.texture());
    // A copy, not a reference: it has to keep the first picture while the texture is changed by
    // later ones.
    const auto first = player.texture()->Pixels();
    const std::uint64_t version = player.texture()->Version();
    ASSERT_EQ(first.size(), 64u * 48u * 4u);
    // At least one byte must differ from zero, or an untouched texture would pass the size check
    // too.
    EXPECT_NE(std::count(first.begin(), first.end(), std::uint8_t{0}), static_cast<long>(first.size()));
    app.StepFrames(30);
    EXPECT_NE(player.texture()->Pixels(), first);
    EXPECT_GT(player.texture()->Version(), version);
}

TEST_F(VideoPlayerTest, ALoopingClipEndsEachTurnAndKeepsPlaying) {
    auto& player = Player(Clip());
    player.isLooping = true;
    player.Play();
    // 150 frames are 2.5 s, so the ends at 1 s and 2 s are counted. The picture counter runs on
    // across turns, and half a turn adds pictures 0 to 15, which are 16.
    app.StepFrames(150);
    EXPECT_EQ(ends, 2);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.frame(), 30 + 30 + 16); // two turns, then the pictures of 0 s to 0.5 s
}

TEST_F(VideoPlayerTest, StopRewindsAndAPlayAfterItStartsAgain) {
    auto& player = Player(Clip());
    player.Play();
    app.StepFrames(30);
    player.Stop();
    EXPECT_FALSE(player.isPrepared());
    EXPECT_EQ(player.time(), 0.0);
    // A full second more, enough for the clip to have ended had it gone on. A stop in the middle
    // must not count as an end.
    app.StepFrames(60);
    EXPECT_EQ(ends, 0);
    player.Play();
    app.StepFrames(61);
    EXPECT_EQ(ends, 1);
    // The counter starts over with the new play; the pictures shown before the stop are not added.
    EXPECT_EQ(player.frame(), 30);
}

TEST_F(VideoPlayerTest, ABrokenOrMissingFileIsLoggedAndEndsAtTheNextFrame) {
    const std::string bytes = ClipBytes();
    const std::vector<std::pair<std::string, std::string>> files = {
        {"missing", (sFolder / "nothing-here.mp4").string()},
        {"empty", Write("empty.mp4", "")},
        {"noise", Write("noise.mp4", std::string(4096, '\x5a'))},
        {"truncated", Write("truncated.mp4", bytes.substr(0, bytes.size() / 3))},
    };
    for (const auto& [what, path] : files) {
        SCOPED_TRACE(what);
        // The counters are shared and the log keeps growing over the loop, so counters are reset
        // and the log is compared with its count before this case.
        ends = 0;
        errors = 0;
        const int logged = app.Logs().Count(LogType::Error, "Video: ");
        auto& player = Player(path);
        player.Play();
        EXPECT_FALSE(player.isPrepared());
        EXPECT_FALSE(player.isPlaying());
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(app.Logs().Count(LogType::Error, "Video: "), logged + 1);
        // The error comes during Play() itself but the end does not, so a listener for the end
        // hears it from a later frame. Exactly one end after three frames also means the players
        // of earlier cases stay quiet.
        EXPECT_EQ(ends, 0);
        app.StepFrames(3);
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(VideoPlayerTest, InAWindowTheSoundPlaysOnAnAudioSourceOfThePlayer) {
    auto& player = Player(Clip());
    // Only the start is windowed: frames stay exactly 1/60 s.
    Application::SetHeadless(false);
    player.Play();
    Application::SetHeadless(true);
    auto* sound = player.gameObject().GetComponent<AudioSource>();
    // The test adds no AudioSource of its own, so the one found here was put on the object by the
    // player.
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->clip());
    EXPECT_NEAR(sound->clip()->length(), 1.0, 0.05);
    EXPECT_TRUE(sound->isPlaying());
    player.Stop();
    EXPECT_FALSE(sound->isPlaying());
}

TEST_F(VideoPlayerTest, TheSoundTrackBecomesAClipTheAudioLayerPlays) {
    auto wav = VideoDecoder::DecodeSoundAsWav(Clip());
    ASSERT_TRUE(wav) << wav.error();
    auto clip = AudioClip::FromBytes(std::move(wav).value(), "clip");
    ASSERT_TRUE(clip) << clip.error();
    EXPECT_EQ((*clip)->channels(), 2);
    EXPECT_EQ((*clip)->frequency(), 44100);
    EXPECT_NEAR((*clip)->length(), 1.0, 0.05);

    // A file without sound is not a failure: the call succeeds and returns no bytes, which callers
    // must tell apart from an error.
    auto none = VideoDecoder::DecodeSoundAsWav(Silent());
    ASSERT_TRUE(none) << none.error();
    EXPECT_TRUE(none->empty());
}

} // namespace
