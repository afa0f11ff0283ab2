// The story camera along a path through views, and the player's swipe between two views.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture2D.h"
#include "engine/world/Camera.h"
#include "narrative/CameraManager.h"
#include "narrative/LinearPath.h"
#include "narrative/View.h"
#include "tests/harness/HeadlessApp.h"
#include "tests/narrative/StoryTestScene.h"

namespace {

using Tessel::CameraManager;

Engine::Vector3 CameraAt() { return Engine::Camera::main()->transform().position(); }
float CameraSize() { return Engine::Camera::main()->orthographicSize; }

TEST(CameraPathTest, APathIsWalkedByTheFractionOfItsLength) {
    Tessel::LinearPath path;
    path.SetWaypoints({{0, 0, 5}, {3, 0, 5}, {3, 1, 5}});
    EXPECT_FLOAT_EQ(path.length, 4);
    EXPECT_EQ(path.timesTable, (std::vector<float>{0, 0.75f, 1}));
    struct Case {
        float fraction;
        Engine::Vector3 point;
        std::int32_t towards;
    };
    for (const Case c :
         {Case{-1, {0, 0, 5}, 1}, Case{0, {0, 0, 5}, 1}, Case{0.375f, {1.5f, 0, 5}, 1}, Case{0.75f, {3, 0, 5}, 1},
          Case{0.875f, {3, 0.5f, 5}, 2}, Case{1, {3, 1, 5}, 2}, Case{1.5f, {3, 1, 5}, 2}}) {
        SCOPED_TRACE(c.fraction);
        const Engine::Vector3 p = path.GetPoint(c.fraction);
        EXPECT_NEAR(p.x, c.point.x, 1e-5f);
        EXPECT_NEAR(p.y, c.point.y, 1e-5f);
        EXPECT_NEAR(p.z, c.point.z, 1e-5f);
        EXPECT_EQ(path.linearWPIndex, c.towards);
    }
    // A path that goes nowhere stays on its point.
    path.SetWaypoints({{2, 2, 1}, {2, 2, 1}});
    EXPECT_FLOAT_EQ(path.GetPoint(0.5f).x, 2);
}

TEST(CameraPathTest, ThePathReachesEachViewAtItsShareOfTheLengthAndArrivesAtTheEnd) {
    Testing::HeadlessApp app;
    auto& camera = Engine::GameObject::Create("Camera")->AddComponent<Engine::Camera>();
    camera.isMainCamera = true;
    camera.orthographicSize = 5;
    const auto view = [](float x, float size) {
        auto* object = Engine::GameObject::Create("View");
        object->transform().SetPosition({x, 0, 0});
        auto& v = object->AddComponent<Tessel::View>();
        v.viewSize = size;
        return &v;
    };
    // Equal sizes at distances 3 and 1: the first view at 75 % of the time.
    int arrived = 0;
    CameraManager::Instance().PanToPath(&camera, {view(3, 5), view(4, 5)}, 1, [&] { ++arrived; });
    app.StepFrames(30);
    EXPECT_NEAR(CameraAt().x, 2, 1e-3f);
    app.StepFrames(15);
    EXPECT_NEAR(CameraAt().x, 3, 1e-3f);
    EXPECT_EQ(arrived, 0);
    app.StepFrames(15);
    EXPECT_NEAR(CameraAt().x, 4, 1e-3f);
    app.StepFrames(1); // the frames' sum may fall short of the duration by a rounding
    EXPECT_EQ(arrived, 1);
    app.StepFrames(5);
    EXPECT_EQ(arrived, 1);

    // The size is a coordinate of the path: a view of another size lengthens it and is eased to.
    CameraManager::Instance().PanToPath(&camera, {view(4, 8)}, 1, [&] { ++arrived; });
    app.StepFrames(30);
    EXPECT_NEAR(CameraSize(), 6.5f, 1e-3f);
    EXPECT_NEAR(CameraAt().x, 4, 1e-3f);
    // Stopped on the way, it never arrives.
    CameraManager::Instance().Stop();
    app.StepFrames(40);
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(CameraSize(), 6.5f, 1e-3f);
}

TEST(CameraPathTest, TheSwipeFollowsTheDragBetweenItsViewsUntilStopped) {
    Testing::HeadlessApp app;
    std::string text = StoryTest::SceneText(
        R"([{"itemId": 1, "blockName": "Start", "handler": {"type": "GameStarted", "waitForFrames": 0},
            "commands": [{"itemId": 2, "type": "StartSwipe", "viewA": "Sea", "viewB": "Sky", "duration": 0.5,
                          "speedMultiplier": 2},
                         {"itemId": 3, "type": "Wait", "_duration": 2},
                         {"itemId": 4, "type": "StopSwipe"}]}])");
    const std::string views = R"("views": [{"name": "Road"}])";
    text.replace(text.find(views), views.size(),
                 R"("views": [{"name": "Road"}, {"name": "Sea", "x": 10, "y": 4, "viewSize": 3},
                              {"name": "Sky", "x": -6, "viewSize": 2}])");
    CameraManager& manager = CameraManager::Instance();
    manager.swipePanIcon = Engine::Sprite::Create(Engine::Texture2D::Create(48, 32));
    manager.swipeIconPosition = {300, 200};
    const auto iconUp = [&manager] {
        const Engine::Image* icon = manager.SwipeIconImage();
        return icon && icon->gameObject().activeInHierarchy();
    };
    StoryTest::Build(text);
    // First the camera pans to view A; the swipe starts there, with its icon.
    app.StepFrames(15);
    EXPECT_GT(CameraAt().x, 0.5f);
    EXPECT_LT(CameraAt().x, 9.5f);
    EXPECT_FALSE(manager.SwipePanActive());
    EXPECT_FALSE(iconUp());
    app.StepFrames(17);
    ASSERT_TRUE(manager.SwipePanActive());
    EXPECT_FLOAT_EQ(CameraAt().x, 10);
    EXPECT_FLOAT_EQ(CameraSize(), 3);
    ASSERT_TRUE(iconUp());
    const auto* iconRect = manager.SwipeIconImage()->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(iconRect->anchoredPosition(), (Engine::Vector2{300, 200}));
    EXPECT_EQ(iconRect->sizeDelta(), (Engine::Vector2{48, 32}));

    // A quarter of the screen to the left, at double speed: halfway to B.
    const float width = float(Engine::Screen::width());
    Engine::Input::FeedPointerDown({width * 0.75f, 500});
    app.StepFrames(1);
    Engine::Input::FeedPointerMove({width * 0.5f, 500});
    app.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, 2, 1e-3f);
    EXPECT_NEAR(CameraAt().y, 2, 1e-3f);
    EXPECT_NEAR(CameraSize(), 2.5f, 1e-3f);
    // Past B it stops at B; back to the right it returns.
    Engine::Input::FeedPointerMove({0, 500});
    app.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, -6, 1e-3f);
    Engine::Input::FeedPointerMove({width * 0.125f, 500});
    app.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, -2, 1e-3f);
    // A lifted pointer moves nothing, and the next press starts from where it is.
    Engine::Input::FeedPointerUp({width * 0.125f, 500});
    app.StepFrames(1);
    Engine::Input::FeedPointerDown({width, 500});
    app.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, -2, 1e-3f);
    Engine::Input::FeedPointerUp({width, 500});

    // StopSwipe: the camera stays where it was left and drags no longer move it.
    app.StepFrames(120);
    EXPECT_FALSE(manager.SwipePanActive());
    EXPECT_FALSE(iconUp());
    Engine::Input::FeedPointerDown({width, 500});
    app.StepFrames(1);
    Engine::Input::FeedPointerMove({0, 500});
    app.StepFrames(1);
    EXPECT_NEAR(CameraAt().x, -2, 1e-3f);
}

// A view command or swipe moves the scene's Camera object it names, not the main camera; a
// targetCamera naming another kind of object is refused.
TEST(CameraPathTest, AViewCommandMovesTheCameraItNames) {
    Testing::HeadlessApp app;
    std::string text = StoryTest::SceneText(StoryTest::StartBlock(
        R"({"itemId": 2, "type": "MoveToView", "targetView": "Sea", "duration": 0, "targetCamera": "Side"})"));
    const std::string views = R"("views": [{"name": "Road"}])";
    text.replace(text.find(views), views.size(),
                 R"("views": [{"name": "Road"}, {"name": "Sea", "x": 10, "y": 4, "viewSize": 3}],
                    "objects": [{"name": "Side", "kind": "Camera", "x": -2, "size": 2, "depth": 1},
                                {"name": "Mist", "kind": "Sprite"}])");
    auto objects = StoryTest::Build(text);
    Engine::Camera* side = objects.objects.at("Side")->GetComponent<Engine::Camera>();
    ASSERT_NE(side, nullptr);
    EXPECT_NE(Engine::Camera::main(), side);
    EXPECT_FLOAT_EQ(side->depth, 1);
    const Engine::Vector3 mainAt = CameraAt();
    app.StepFrames(2);
    EXPECT_FLOAT_EQ(side->transform().position().x, 10);
    EXPECT_FLOAT_EQ(side->transform().position().y, 4);
    EXPECT_FLOAT_EQ(side->orthographicSize, 3);
    EXPECT_EQ(CameraAt(), mainAt);

    std::string sprite = text;
    sprite.replace(sprite.find(R"("targetCamera": "Side")"), 22, R"("targetCamera": "Mist")");
    const auto refused = Engine::SceneFileReader::Read(sprite, "Cameras.json");
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error.find(R"(field "targetCamera": object "Mist" is Sprite, expected Camera)"),
              std::string::npos)
        << refused.error;
}

} // namespace
