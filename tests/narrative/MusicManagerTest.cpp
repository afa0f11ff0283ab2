// Story music, ambience and sounds through their commands (silent clips in a bare run).
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "narrative/Flowchart.h"
#include "narrative/MusicManager.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::MusicManager;

TEST(MusicManagerTest, AMusicChangeFadesTheOldOutThenStartsTheNewAtTheOldVolume) {
    Testing::HeadlessApp app;
    MusicManager& music = MusicManager::Instance();
    music.PlayMusic("Assets/A.wav", true, 0, 0);
    music.Music().SetVolume(0.8f);
    ASSERT_TRUE(music.Music().isPlaying());
    music.PlayMusic("Assets/B.wav", true, 1.0f, 0);
    // Halfway through the fade the old clip is still loaded, just quieter.
    app.StepFrames(30);
    EXPECT_EQ(music.MusicClipPath(), "Assets/A.wav");
    EXPECT_LT(music.Music().volume(), 0.8f);
    // 62 frames in all, safely past the 60 of the fade.
    app.StepFrames(32);
    EXPECT_EQ(music.MusicClipPath(), "Assets/B.wav");
    EXPECT_FLOAT_EQ(music.Music().volume(), 0.8f);
    EXPECT_TRUE(music.Music().isPlaying());
    // The loaded clip, stopped, resumes; playing it again changes nothing.
    music.Music().Stop();
    // Takes effect without a stepped frame, despite the fade length, because this clip is already
    // loaded.
    music.PlayMusic("Assets/B.wav", true, 1.0f, 0);
    EXPECT_TRUE(music.Music().isPlaying());
}

// StopAmbiance stands behind the waiting sound, so the ambience is heard until the bell's second
// is over.
TEST(MusicManagerTest, SoundCommandsPlayAndAWaitingSoundHoldsItsBlockForTheClipsLength) {
    Testing::HeadlessApp app;
    auto objects = StoryTest::Build(StoryTest::SceneText(StoryTest::StartBlock(R"(
        {"itemId": 2, "type": "PlayMusic", "musicClip": "Assets/M.wav", "fadeDuration": 0},
        {"itemId": 3, "type": "PlayAmbianceSound", "soundClip": "Assets/Wind.wav"},
        {"itemId": 4, "type": "PlaySound", "soundClip": "Assets/Bell.wav", "waitUntilFinished": true},
        {"itemId": 5, "type": "StopAmbiance"})")));
    app.StepFrames(1);
    MusicManager& music = MusicManager::Instance();
    EXPECT_TRUE(music.Music().isPlaying());
    EXPECT_TRUE(music.Ambiance().isPlaying());
    // 59 frames so far, just under the 60 that the clip lasts; the two below carry it past the
    // end.
    app.StepFrames(58);
    EXPECT_TRUE(objects.flowchart->HasExecutingBlocks());
    app.StepFrames(2); // the silent clip lasts 1 s
    EXPECT_FALSE(objects.flowchart->HasExecutingBlocks());
    EXPECT_FALSE(music.Ambiance().isPlaying());
}

} // namespace
