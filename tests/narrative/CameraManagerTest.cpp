// The story camera moving between views through its commands.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"
#include "narrative/CameraManager.h"
#include "narrative/Flowchart.h"
#include "narrative/StoryServices.h"
#include "narrative/TesselManager.h"
#include "narrative/View.h"
#include "narrative/commands/CrossFadeToView.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::CameraManager;

// Views "Road" (no picture, at 0, 0) from the test scene, plus "Sea" and "Sky" with pictures.
Tessel::SceneObjects Load(const std::string& commands) {
    // Set before the build, so that a view's picture path is answered with a blank sprite instead
    // of a file read.
    Tessel::StoryServices services;
    services.loadSprite = [](const std::string&) { return std::make_shared<Engine::Sprite>(); };
    Tessel::StoryServices::Set(services);
    // The given commands share one "Start" block with a last SetVariable. "upright" turns false
    // only once the block has got past them, so it serves as the sign that the block went on. The
    // commands may not be empty, since a comma follows them.
    std::string text = StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
            "commands": [)" +
        commands + R"(, {"itemId": 99, "type": "SetVariable", "variable": "upright", "value": false}]}])");
    // Has to match the scene text to the letter: if it is not found, find gives npos and replace
    // throws std::out_of_range.
    const std::string views = R"("views": [{"name": "Road"}])";
    text.replace(
        text.find(views), views.size(),
        R"("views": [{"name": "Road"}, {"name": "Sea", "x": 10, "y": 4, "viewSize": 3, "sprite": "Assets/Sea.png"},
                             {"name": "Sky", "x": -6, "viewSize": 2, "sprite": "Assets/Sky.png"}])");
    return StoryTest::Build(text);
}

// Read afresh at each call, so a check sees the position after the latest step.
Engine::Vector3 CameraAt() { return Engine::Camera::main()->transform().position(); }

TEST(CameraManagerTest, CrossFadesPlaceTheCameraAtTheEndOrAtOnceAndAViewWithoutAPictureDoesNotHold) {
    Testing::HeadlessApp app;
    // Three cases in one block: a fade without duration, one to a view without a picture, and one
    // that runs for a second.
    auto objects = Load(R"({"itemId": 2, "type": "CrossFadeToView", "targetView": "Sea", "duration": 0},
        {"itemId": 3, "type": "CrossFadeToView", "targetView": "Road", "duration": 1},
        {"itemId": 4, "type": "CrossFadeToView", "targetView": "Sky", "duration": 1})");
    app.StepFrames(1);
    // 0 s: on "Sea" in the same step; "Road" has no picture: logged, skipped, the block goes on.
    EXPECT_TRUE(app.Logs().Contains("View Road has no sprite renderer in hierarchy"));
    EXPECT_FLOAT_EQ(CameraAt().x, 10);
    EXPECT_FLOAT_EQ(Engine::Camera::main()->orthographicSize, 3);
    // The fade in progress already names its target, while the camera still stands at "Sea".
    EXPECT_EQ(CameraManager::Instance().CrossFadeView(), Tessel::SceneObjects::Find(objects.views, "Sky"));
    // 30 frames are half of the one-second fade, at 60 frames a second. The tolerance of 0.02
    // leaves room for one frame, which is about 0.017.
    app.StepFrames(30);
    EXPECT_NEAR(CameraManager::Instance().CrossFadeAlpha(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(CameraAt().x, 10); // the picture fades in over the old one; the camera waits
    EXPECT_TRUE(objects.flowchart->GetBooleanVariable("upright"));
    // 30 + 31 = 61 frames, one more than the second needs, so a rounding in the summed frame times
    // can't leave the fade unfinished.
    app.StepFrames(31);
    EXPECT_FLOAT_EQ(CameraAt().x, -6);
    app.StepFrames(1); // the arrival continues the block, which steps on in the next frame
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
}

TEST(CameraManagerTest, PansEaseInAndOutAndScreenFadesJumpAtTheDarkestPoint) {
    Testing::HeadlessApp app;
    // The fade starts only after the pan has arrived, so the frame counts below run through both:
    // about 60 for the pan, then 60 for the fade.
    auto objects = Load(R"({"itemId": 2, "type": "MoveToView", "targetView": "Sea", "duration": 1},
        {"itemId": 3, "type": "FadeToView", "targetView": "Sky", "duration": 1})");
    app.StepFrames(30);
    // From 0 to 10 the smooth-step gives 10 * 0.5 * 0.5 * (3 - 2 * 0.5) = 5. It is steepest here,
    // about 0.25 a frame, so 0.3 allows for one frame's difference.
    EXPECT_NEAR(CameraAt().x, 5, 0.3f); // smooth-step: halfway at half time
    app.StepFrames(31);
    EXPECT_FLOAT_EQ(CameraAt().x, 10);
    // 90 frames in all, so the fade is just short of its middle: nearly dark, with the camera
    // still at "Sea".
    app.StepFrames(29);
    EXPECT_GT(CameraManager::Instance().FadeAlpha(), 0.9f);
    EXPECT_FLOAT_EQ(CameraAt().x, 10);
    // Three frames carry the fade over its middle, where the camera jumps. The jump stays hidden
    // because it happens at the darkest point.
    app.StepFrames(3);
    EXPECT_FLOAT_EQ(CameraAt().x, -6);
    app.StepFrames(30);
    EXPECT_FLOAT_EQ(CameraManager::Instance().FadeAlpha(), 0);
    EXPECT_FALSE(objects.flowchart->GetBooleanVariable("upright"));
}

TEST(CameraManagerTest, AFadeAlreadyAtItsTargetEndsAfterOneFrameAndTheZRuleHoldsAfterMoves) {
    Testing::HeadlessApp app;
    // The block does nothing to the camera; the test calls the manager directly.
    auto objects = Load(R"({"itemId": 2, "type": "Comment"})");
    CameraManager& manager = CameraManager::Instance();
    int done = 0;
    // The screen is already at alpha 0, so the 2 seconds are not waited for. The callback still
    // comes a frame later and not inside the call, so a caller can finish its own step first.
    manager.Fade(0, 2, [&] { ++done; });
    EXPECT_EQ(done, 0);
    app.StepFrames(1);
    EXPECT_EQ(done, 1);

    Engine::Camera* camera = Engine::Camera::main();
    manager.setCameraZ = true;
    manager.cameraZ = -7;
    // The z of 30 is given up for cameraZ, because setCameraZ is on.
    manager.SetCameraPosition(camera, {1, 2, 30}, 3);
    EXPECT_FLOAT_EQ(CameraAt().z, -7);
    // Takes the camera off the rule's z behind the manager's back, so that the -7 below must come
    // from the pan.
    camera->transform().SetPosition({0, 0, 4});
    manager.PanToPosition(camera, {5, 0, 0}, 3, 0.5f, [] {});
    // 40 frames are about 0.67 s, past the pan's 0.5 s.
    app.StepFrames(40);
    EXPECT_FLOAT_EQ(CameraAt().x, 5);
    EXPECT_FLOAT_EQ(CameraAt().z, -7);
}

TEST(CameraManagerTest, ACrossFadeTakesThePictureUnderTheViewElseAnAncestorsAndItsOwnCamera) {
    Testing::HeadlessApp app;
    auto objects = Load(R"({"itemId": 2, "type": "Comment"})");
    CameraManager& manager = CameraManager::Instance();
    Tessel::View* road = objects.views.at("Road");
    // "Road" has no picture of its own; it frames part of a larger background.
    Engine::GameObject* backdrop = Engine::GameObject::Create("Backdrop");
    auto& wide = backdrop->AddComponent<Engine::SpriteRenderer>();
    // The picture now sits on the parent of "Road", where only a search up the hierarchy finds it.
    road->transform().SetParent(&backdrop->transform());
    ASSERT_TRUE(manager.CrossFadeToView(Engine::Camera::main(), road, 1, {}));
    EXPECT_EQ(manager.CrossFadeRenderer(), &wide);
    // Both pictures are now in reach, one below the view and one above it; the one below wins.
    Engine::GameObject* own = Engine::GameObject::Create("Picture", &road->gameObject());
    auto& near = own->AddComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(manager.CrossFadeToView(Engine::Camera::main(), road, 1, {}));
    EXPECT_EQ(manager.CrossFadeRenderer(), &near);

    // The command's camera: its own, else the main one.
    Tessel::CrossFadeToView command;
    // No camera has been set on the command yet, so it falls back to the main one.
    EXPECT_EQ(command.Camera(), Engine::Camera::main());
    auto& other = Engine::GameObject::Create("Other Camera")->AddComponent<Engine::Camera>();
    command.targetCamera = Engine::Ref<Engine::Camera>(&other);
    EXPECT_EQ(command.Camera(), &other);
}

TEST(CameraManagerTest, TheEngineSingletonIsNoneWhileTheApplicationQuits) {
    Testing::HeadlessApp app;
    // Shows that there is an instance beforehand, so the null after Quit comes from quitting
    // alone.
    ASSERT_NE(Tessel::TesselManager::Instance(), nullptr);
    Engine::Application::Quit();
    EXPECT_EQ(Tessel::TesselManager::Instance(), nullptr);
    EXPECT_TRUE(app.Logs().Contains(
        "TesselManager.Instance() was called while application is quitting. Returning null instead."));
}

} // namespace
