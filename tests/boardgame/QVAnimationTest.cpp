// Token frame clips: the frame step of every wrap, the set's play, pause and clear on the fake
// clock, the avatar data's fallbacks and a token that walks then idles.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boardgame/BoardGameAvatarData.h"
#include "boardgame/QVAnimationClipData.h"
#include "boardgame/QVAnimationSet.h"
#include "boardgame/QVPlayerToken.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextAssets.h"
#include "engine/ui/Texture2D.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/harness/LogCapture.h"

using namespace Talvorin;

namespace {

using ClipType = QVAnimationClipData::ClipType;
using WrapType = QVAnimationClipData::WrapType;

// A component without behaviour of its own. QVAnimationSet needs one on a live object to run its
// routine.
class Owner final : public Engine::Cloneable<Owner> {};

std::vector<std::shared_ptr<Engine::Sprite>> Frames(const std::string& prefix, int count) {
    std::vector<std::shared_ptr<Engine::Sprite>> frames;
    for (int i = 0; i < count; ++i) {
        // The tests tell frames apart by name alone, so a tiny blank texture will do for each of
        // them.
        auto sprite = Engine::Sprite::Create(Engine::Texture2D::Create(2, 2));
        sprite->name = prefix + std::to_string(i);
        frames.push_back(std::move(sprite));
    }
    return frames;
}

std::shared_ptr<QVAnimationClipData> Clip(ClipType type, int frames, WrapType wrap, float rate = 20.0f) {
    auto clip = std::make_shared<QVAnimationClipData>();
    clip->type = type;
    // The type's name serves as clip name and as frame prefix, so an Idle clip can be played by
    // the name "Idle" and shows "Idle_0", "Idle_1" and so on. The default rate of 20 gives each
    // frame 0.05 seconds.
    clip->clipName = Runtime::EnumToString(type);
    clip->frames = Frames(clip->clipName + "_", frames);
    clip->wrap = wrap;
    clip->frameRate = rate;
    return clip;
}

TEST(QVAnimationClipDataTest, UpdateFrameStepsAndWrapsEachWayAndNeverLeavesTheFrames) {
    struct Case {
        const char* what;
        WrapType wrap;
        int frameCount, start;
        bool incrementing;
        std::vector<int> expected; // the frames the steps give
        bool playingAfter, incrementingAfter;
    };
    // Ping-pong over three frames from 0 steps to 1 and 2, turns to 1 and 0, then turns again to 1
    // and 2, and the seventh step heads back to 1, so it ends with incrementing false. Once
    // reaches frame 2 on its second step but stops playing only on the third, when it tries to go
    // past the end.
    const std::vector<Case> cases = {
        {"ping-pong turns at both ends", WrapType::PingPong, 3, 0, true, {1, 2, 1, 0, 1, 2, 1}, true, false},
        {"ping-pong over one frame stays", WrapType::PingPong, 1, 0, true, {0, 0, 0}, true, false},
        {"ping-pong over two frames", WrapType::PingPong, 2, 0, true, {1, 0, 1, 0}, true, false},
        {"once ends on the last frame", WrapType::Once, 3, 0, true, {1, 2, 2}, false, true},
        {"once backwards ends on the first", WrapType::Once, 3, 1, false, {0, 0}, false, false},
        {"loop comes round", WrapType::Loop, 3, 1, true, {2, 0, 1}, true, true},
        {"loop backwards comes round", WrapType::Loop, 3, 1, false, {0, 2, 1}, true, false},
        {"clamp-forever holds the last frame and plays", WrapType::ClampForever, 2, 0, true, {1, 1, 1}, true, true},
        {"clamp-forever backwards holds the first", WrapType::ClampForever, 2, 1, false, {0, 0}, true, false},
        {"an unknown wrap only clamps", WrapType::None, 2, 0, true, {1, 1}, true, true},
        {"no frames at all gives frame 0", WrapType::Loop, 0, 0, true, {0, 0}, true, true},
    };
    for (const auto& c : cases) {
        int frame = c.start;
        // UpdateFrame changes frame, incrementing and playing in place, so all three have to live
        // across the steps of a case and start anew for the next one.
        bool incrementing = c.incrementing, playing = true;
        std::vector<int> got;
        // The length of expected sets the number of steps. The flags are checked right after the
        // last one, so adding a step to a row may change its two flags as well.
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            const int returned = QVAnimationClipData::UpdateFrame(frame, c.wrap, incrementing, c.frameCount, playing);
            EXPECT_EQ(returned, frame) << c.what;
            got.push_back(frame);
        }
        EXPECT_EQ(got, c.expected) << c.what;
        EXPECT_EQ(playing, c.playingAfter) << c.what;
        EXPECT_EQ(incrementing, c.incrementingAfter) << c.what;
    }
    // The valid range runs from 0 to count - 1. With a count of 0 the result is still 0, not -1.
    EXPECT_EQ(QVAnimationClipData::ClampFrameNumber(-3, 3), 0);
    EXPECT_EQ(QVAnimationClipData::ClampFrameNumber(7, 3), 2);
    EXPECT_EQ(QVAnimationClipData::ClampFrameNumber(5, 0), 0);
}

// Holds one set, an owner for its routine and the list of pictures it sent. Setup is left to each
// test, since one of them has to play without it.
class QVAnimationSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = Engine::GameObject::Create("Token");
        owner = &object->AddComponent<Owner>();
    }
    void TearDown() override { Engine::Object::DestroyImmediate(object); }
    void SetUpSet() {
        set.Setup(owner, [this](const std::shared_ptr<Engine::Sprite>& sprite) {
            // The set may send a null sprite, which is written down as "none" so that it still
            // counts as a picture.
            shown.push_back(sprite ? sprite->name : "none");
        });
    }
    // Steps frames until `count` more pictures came (or a second passed).
    std::vector<std::string> Next(std::size_t count) {
        const auto before = shown.size();
        // Running out of time is not reported here: the list then comes back short and the
        // caller's comparison fails. At 20 pictures a second a new one is due about every third
        // frame, so 60 frames allow for roughly 20 of them.
        app.RunUntil([&] { return shown.size() >= before + count; }, 60);
        return {shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end()};
    }

    // Declared first and so destroyed last: the engine outlives the set and its owner.
    Testing::HeadlessApp app;
    Engine::GameObject* object = nullptr;
    Owner* owner = nullptr;
    QVAnimationSet set;
    std::vector<std::string> shown;
};

TEST_F(QVAnimationSetTest, AClipShowsItsFirstFrameAtOnceThenStepsOnTheOwnersRoutine) {
    SetUpSet();
    set.AddClip(Clip(ClipType::Idle, 3, WrapType::PingPong));
    set.Play(ClipType::Idle);
    // No frame of the app has run yet, so this picture was sent from inside Play and not by the
    // routine.
    EXPECT_EQ(shown, std::vector<std::string>{"Idle_0"});
    EXPECT_TRUE(set.IsPlaying());
    EXPECT_FLOAT_EQ(set.SecondsPerFrame(), 1.0f / 20.0f);
    // Play has already sent frame 0, so the routine's first picture is frame 1. Six more take it
    // past both turning points.
    EXPECT_EQ(Next(6), (std::vector<std::string>{"Idle_1", "Idle_2", "Idle_1", "Idle_0", "Idle_1", "Idle_2"}));
}

TEST_F(QVAnimationSetTest, PlayingTheCurrentClipGoesOnAndAnotherClipStartsFromItsFirstFrame) {
    SetUpSet();
    set.AddClip(Clip(ClipType::Idle, 2, WrapType::Loop));
    set.AddClip(Clip(ClipType::Walk, 4, WrapType::Loop));
    set.Play(ClipType::Walk);
    // Moves off the first frame, as a rewind could not be noticed otherwise.
    Next(2);
    ASSERT_EQ(set.CurrentFrame(), 2);
    set.Pause();
    set.Play(ClipType::Walk);
    EXPECT_EQ(set.CurrentFrame(), 2) << "the current clip is not rewound";
    EXPECT_FALSE(set.IsPaused()) << "but unpaused";
    EXPECT_EQ(shown.back(), "Walk_2") << "and sends no frame";
    // The other overload finds a clip by its name instead of its type.
    set.Play(std::string_view("Idle"));
    EXPECT_EQ(set.CurrentClip()->type, ClipType::Idle);
    EXPECT_EQ(shown.back(), "Idle_0");
    // If the Walk routine were still running, its steps would be mixed in and this list would not
    // alternate cleanly.
    EXPECT_EQ(Next(3), (std::vector<std::string>{"Idle_1", "Idle_0", "Idle_1"})) << "one routine, of the new clip";
}

TEST_F(QVAnimationSetTest, PlayBeforeSetupOrAfterClearIsRefusedWithTheError) {
    Testing::LogCapture logs;
    // Clips can be added before Setup; only playing depends on it.
    set.AddClip(Clip(ClipType::Idle, 2, WrapType::Loop));
    set.Play(ClipType::Idle);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Setup not complete"), 1);
    EXPECT_FALSE(set.IsPlaying());
    EXPECT_EQ(set.CurrentClip(), nullptr);

    SetUpSet();
    set.Play(ClipType::Idle);
    Next(1);
    // Clear forgets the current clip, the frame, the direction and the setup, and ends the
    // routine. The clips are kept, so another Setup is enough to use the set again.
    set.Clear();
    EXPECT_FALSE(set.IsPlaying());
    EXPECT_FALSE(set.LoopRunning());
    EXPECT_EQ(set.CurrentClip(), nullptr);
    EXPECT_EQ(set.CurrentFrame(), 0);
    EXPECT_TRUE(set.Incrementing());
    const auto sent = shown.size();
    // Half a second, in which a running clip at 20 frames a second would have sent about ten
    // pictures.
    app.StepFrames(30);
    EXPECT_EQ(shown.size(), sent) << "a cleared set sends nothing more";
    set.Play(ClipType::Idle);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Setup not complete"), 2) << "a cleared set needs Setup again";
    EXPECT_EQ(set.Animations().size(), 1u) << "the clips stay";
}

TEST_F(QVAnimationSetTest, APausedSetKeepsItsFrameAndResumesFromIt) {
    SetUpSet();
    set.AddClip(Clip(ClipType::Walk, 4, WrapType::Loop));
    set.Play(ClipType::Walk);
    Next(1);
    set.Pause();
    const auto sent = shown.size();
    app.StepFrames(30);
    EXPECT_EQ(shown.size(), sent);
    EXPECT_EQ(set.CurrentFrame(), 1);
    // A paused set still counts as playing. Code that wants to know whether pictures are moving
    // has to ask IsPaused too.
    EXPECT_TRUE(set.IsPlaying());
    EXPECT_TRUE(set.LoopRunning()) << "the routine waits without stepping";
    set.Resume();
    // Stopped on frame 1, it goes on with frame 2: the half second spent paused is not caught up.
    EXPECT_EQ(Next(1), std::vector<std::string>{"Walk_2"});
}

TEST_F(QVAnimationSetTest, OnceEndsItsRoutineOnTheLastFrameWhileClampForeverKeepsSendingIt) {
    SetUpSet();
    set.AddClip(Clip(ClipType::Idle, 3, WrapType::Once));
    set.AddClip(Clip(ClipType::Walk, 2, WrapType::ClampForever));
    set.Play(ClipType::Idle);
    // The last frame arrives twice, since the routine sends the result of every step, including
    // the one that only finds the end and stops.
    EXPECT_EQ(Next(3), (std::vector<std::string>{"Idle_1", "Idle_2", "Idle_2"})) << "the step that ends it";
    app.StepFrames(30);
    // One picture from Play and three from the routine, with none after the end.
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_FALSE(set.IsPlaying());
    EXPECT_FALSE(set.LoopRunning());
    // Playing the current clip changes nothing while it runs, but Once has ended here, so the same
    // call starts it afresh.
    set.Play(ClipType::Idle);
    EXPECT_EQ(shown.back(), "Idle_0") << "a stopped current clip plays again from its start";

    set.Play(ClipType::Walk);
    // Unlike Once, this wrap never clears the playing flag, so the receiver gets the same last
    // frame at every step.
    EXPECT_EQ(Next(4), (std::vector<std::string>{"Walk_1", "Walk_1", "Walk_1", "Walk_1"}));
    EXPECT_TRUE(set.IsPlaying());
}

TEST_F(QVAnimationSetTest, MissingClipsAreLoggedAndLeaveTheCurrentAnimationPlaying) {
    Testing::LogCapture logs;
    SetUpSet();
    auto unnamed = Clip(ClipType::Walk, 2, WrapType::Loop);
    // Gives the set a clip whose name is empty, to show that asking for an empty name does not
    // find it.
    unnamed->clipName.clear();
    set.AddClip(Clip(ClipType::Idle, 2, WrapType::Loop));
    set.AddClip(unnamed);
    set.Play(ClipType::Idle);
    set.Play(std::string_view(""));
    set.Play(std::string_view("idle"));
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Cannot find clip with name:"), 2) << "empty or other-case names";
    // A failed lookup must leave the running clip alone, so that a wrong name does not freeze the
    // token.
    EXPECT_EQ(set.CurrentClip()->type, ClipType::Idle);
    EXPECT_TRUE(set.IsPlaying());

    // This set never had Setup, yet asking for its default frame and rewinding it are both
    // allowed. The default frame comes from the Idle clip, and without one the result is null with
    // an error logged.
    QVAnimationSet idleless;
    idleless.AddClip(unnamed);
    EXPECT_EQ(idleless.GetDefaultFrame(), nullptr);
    EXPECT_EQ(logs.Count(Engine::LogType::Error, "Cannot find clip with type:Idle"), 1);
    idleless.Rewind();
    EXPECT_EQ(logs.Count(Engine::LogType::Warning, "No clip to rewind"), 1);
}

std::shared_ptr<Engine::SpriteSheet> Sheet(const std::vector<std::string>& names) {
    auto sheet = std::make_shared<Engine::SpriteSheet>();
    for (const auto& name : names) {
        auto sprite = Engine::Sprite::Create(Engine::Texture2D::Create(2, 2));
        // Frames are looked up in a sheet by sprite name, so the names are all that matters here.
        sprite->name = name;
        sheet->sprites.push_back(sprite);
    }
    return sheet;
}

TEST(BoardGameAvatarDataTest, BrokenEntriesAreLoggedAndAMissingFrameShowsTheDefaultFrame) {
    Testing::LogCapture logs;
    // Four entries, of which two survive. The number 99 is no known avatar and "x" is not an
    // object, so both are dropped. Avatar 7 stays although its sheet cannot be loaded. Avatar 6
    // keeps its first two clips and loses the one of type 4 and the one without frames.
    const auto data = BoardGameAvatarData::Read(
        R"({"avatars": [
            {"name": 6, "sheet": {"mName": "Kesh.png"}, "animations": [
                {"type": 0, "clipName": "Idle", "frames": ["Idle_0", "Idle_1"], "wrap": 3, "frameRate": 5},
                {"type": 1, "clipName": "Walk", "frames": ["Walk_0", "Gone"], "wrap": 7, "frameRate": -1},
                {"type": 4, "frames": ["Idle_0"]},
                {"type": 1, "frames": []}]},
            {"name": 99, "animations": []},
            "x",
            {"name": 7, "sheet": {"mName": "Missing.png"}, "animations": [{"type": 0, "frames": ["Idle_0"]}]}]})",
        [](const std::string& path) {
            // The loader knows a single sheet and answers null for any other path. "Gone" is
            // missing from that sheet on purpose.
            return path == "Kesh.png" ? Sheet({"Idle_0", "Idle_1", "Walk_0"}) : nullptr;
        });
    ASSERT_EQ(data.Avatars().size(), 2u);
    const auto* kesh = data.GetAvatar(BoardGameAvatarType::Kesh);
    ASSERT_NE(kesh, nullptr);
    ASSERT_EQ(kesh->animations.size(), 2u) << "clips of an unknown type or without frames are left out";
    const auto& walk = *kesh->animations[1];
    // Wrap 7 is unknown and falls back to Loop, and the negative rate below becomes 0.
    EXPECT_EQ(walk.wrap, WrapType::Loop);
    EXPECT_EQ(walk.frameRate, 0.0f) << "holds its first frame";
    // The missing frame is replaced and not removed, so the clip keeps its length and the timing
    // of its other frames.
    ASSERT_EQ(walk.frames.size(), 2u);
    EXPECT_EQ(walk.frames[0]->name, "Walk_0");
    EXPECT_EQ(walk.frames[1]->name, "Idle_0") << "the missing frame is the default frame";
    EXPECT_TRUE(logs.Contains("misses its frame \"Gone\""));
    EXPECT_TRUE(logs.Contains("Missing.png cannot be loaded"));
    // A lower bound, so that an additional message for one of the broken entries does not fail the
    // test.
    EXPECT_GE(logs.Count(Engine::LogType::Error), 6);
    const auto* corvan = data.GetAvatar(BoardGameAvatarType::Corvan);
    // An avatar without its sheet still has its clips, so whoever shows them has to cope with null
    // sprites.
    ASSERT_NE(corvan, nullptr);
    EXPECT_EQ(corvan->animations[0]->frames[0], nullptr) << "no sheet: no picture, still a clip";
    // An avatar that has no entry still gets a set, only an empty one, so the result can be used
    // without a null check.
    EXPECT_EQ(data.NewAnimations(BoardGameAvatarType::Vilme)->Animations().size(), 0u);

    // Text that cannot be parsed gives empty data and a logged error. No loader is needed, as
    // there is no sheet to ask for.
    EXPECT_TRUE(BoardGameAvatarData::Read("not json", {}).Avatars().empty());
    EXPECT_TRUE(logs.Contains("no list of avatars"));
}

TEST(QVPlayerTokenTest, ATokenWalksThroughItsWalkFramesThenIdlesAndStopsAtShutdown) {
    Testing::HeadlessApp app;
    auto* object = Engine::GameObject::Create("Token");
    object->AddComponent<Engine::RectTransform>();
    auto& token = object->AddComponent<QVPlayerToken>();
    auto* picture = Engine::GameObject::Create("mainToken", object);
    picture->AddComponent<Engine::RectTransform>();
    token.mainToken = &picture->AddComponent<Engine::Image>();
    auto set = std::make_unique<QVAnimationSet>();
    // At 5 frames a second each idle picture lasts 0.2 seconds, four times as long as a walk
    // picture at the default 20.
    set->AddClip(Clip(ClipType::Idle, 2, WrapType::PingPong, 5.0f));
    set->AddClip(Clip(ClipType::Walk, 3, WrapType::Loop));
    // The token takes over the set, which from here on is reached through token.Animations().
    token.SetupToken(std::move(set), nullptr, nullptr);
    // Looks at the image anew on each call and returns a copy of the name, so names kept from
    // earlier do not change with the picture.
    const auto name = [&] { return token.mainToken->sprite() ? token.mainToken->sprite()->name : "none"; };
    EXPECT_EQ(name(), "Idle_0") << "the default frame before anything plays";
    EXPECT_EQ(token.Animation(), ClipType::None);

    token.SetAnimation(ClipType::Walk);
    std::vector<std::string> seen{name()};
    app.RunUntil([&] {
        // A picture stays up for several frames of the app, so only changes are noted. The walk's
        // frames differ in name, which makes every step visible.
        if (seen.back() != name()) {
            seen.push_back(name());
        }
        return seen.size() >= 5;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Walk_0", "Walk_1", "Walk_2", "Walk_0", "Walk_1"}));
    token.SetAnimation(ClipType::Idle);
    EXPECT_EQ(token.Animation(), ClipType::Idle);
    EXPECT_EQ(name(), "Idle_0");
    // An idle picture is due after about 12 frames, so 30 leave room enough.
    EXPECT_TRUE(app.RunUntil([&] { return name() == "Idle_1"; }, 30)) << "idles at its own slower rate";

    token.Shutdown();
    EXPECT_EQ(token.Animation(), ClipType::None);
    const auto last = name();
    // Five idle steps would fall into this second if the routine were still running.
    app.StepFrames(60);
    EXPECT_EQ(name(), last) << "the routine stopped";
    // The set outlives Shutdown, with only its routine ended, so it can still be asked here.
    EXPECT_FALSE(token.Animations()->LoopRunning());
    // Destroyed by hand while the app still exists, since the token is a plain pointer that
    // nothing in this test owns.
    Engine::Object::DestroyImmediate(object);
}

} // namespace
