/*
 * Checks how anchors, pivot, offsets and parent size turn into a rectangle on a 1080 x 1920
 * canvas. Each test builds nodes through the fixture, changes their RectTransform and reads the
 * result back as a local rect, a world rect, corners or a plain transform position. Two tests
 * resize a parent after its child is set up, so stale child geometry would show as a wrong number.
 */
#include "CanvasFixture.h"

using namespace Engine;

namespace {

class RectTransformTest : public EngineUiTest::CanvasFixture {};

struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedWorld;
};

TEST_F(RectTransformTest, PlacesAnchoredAndStretchedRectsInsideTheCanvas) {
    // Expected rects give the bottom-left corner and the size, y up. In the first row the anchor
    // point is (540, 960), the position moves the pivot to (550, 980), and taking off half of 200
    // x 100 gives (450, 930). In the stretched row the anchors span 1080 x 1920, so the size delta
    // leaves 1040 x 1860.
    const PlacementCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {450, 930, 200, 100}},
        {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {50, -60}, {100, 100}, {50, 1760, 100, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {10, 20, 1040, 1860}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {0, 0, 1080, 150}},
    };
    for (const auto& c : cases) {
        auto* o = Node(c.name, nullptr);
        auto& rt = *dynamic_cast<RectTransform*>(&o->transform());
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.anchoredPosition);
        rt.SetSizeDelta(c.sizeDelta);
        Rect world = rt.WorldRect();
        EXPECT_NEAR(world.x, c.expectedWorld.x, 0.01f) << c.name;
        EXPECT_NEAR(world.y, c.expectedWorld.y, 0.01f) << c.name;
        EXPECT_NEAR(world.width, c.expectedWorld.width, 0.01f) << c.name;
        EXPECT_NEAR(world.height, c.expectedWorld.height, 0.01f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsMoveEdgesAndFollowTheParentsSize) {
    auto* panel = Node("Panel", nullptr, {400, 300});
    auto* child = Node("Child", panel);
    auto& rt = *dynamic_cast<RectTransform*>(&child->transform());
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -40});
    EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
    // The offsets are insets from the anchored edges: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240.
    EXPECT_NEAR(rt.rect().width, 360, 0.01f);
    EXPECT_NEAR(rt.rect().height, 240, 0.01f);

    dynamic_cast<RectTransform*>(&panel->transform())->SetSizeDelta({500, 300});
    EXPECT_NEAR(rt.rect().width, 460, 0.01f); // a stretched child follows its parent
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    // Corner 0 is the bottom left and corner 2 the top right, so the x starts from the resized
    // panel's left edge at 540 - 250.
    EXPECT_NEAR(corners[0].x, 540 - 250 + 10, 0.01f);
    EXPECT_NEAR(corners[2].y, 960 + 150 - 40, 0.01f);
}

TEST_F(RectTransformTest, ScaleAndWorldPositionAgreeWithTheTransform) {
    auto* o = Node("Scaled", nullptr, {100, 100}, {100, 0});
    auto& rt = *dynamic_cast<RectTransform*>(&o->transform());
    rt.SetLocalScale({2, 2, 1});
    Rect world = rt.WorldRect();
    // Scaling about the pivot doubles the width and leaves the centre at 540 + 100.
    EXPECT_NEAR(world.width, 200, 0.01f);
    EXPECT_NEAR(world.center().x, 640, 0.01f);
    // Code that reads the plain transform's world position sees the rect's pivot.
    EXPECT_NEAR(o->transform().position().x, 640, 0.01f);
    EXPECT_NEAR(o->transform().position().y, 960, 0.01f);
}

TEST_F(RectTransformTest, PositionsReadThroughTransformAreRightAfterAFrameWithoutDrawing) {
    auto* panel = Node("Panel", nullptr, {400, 400}, {0, -300});
    auto* button = Node("Button", panel, {100, 50}, {120, 0});
    dynamic_cast<RectTransform*>(&panel->transform())->SetSizeDelta({600, 400}); // nothing read since
    app.StepFrames(1);
    EXPECT_NEAR(button->transform().position().x, 540 + 120, 0.01f);
    EXPECT_NEAR(button->transform().position().y, 960 - 300, 0.01f);
}

TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeight) {
    CanvasScaler scaler;
    scaler.matchWidthOrHeight = 0;
    // A match of 0 looks at the width alone, 540 / 1080; a match of 1 looks at the height alone.
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1200}), 0.5f, 1e-4f);
    scaler.matchWidthOrHeight = 1;
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1200}), 1200.0f / 1920.0f, 1e-4f);

    Canvas::SetScreenSize({540, 960});
    // The root has to be updated after the screen changes; at a factor of 0.5 its 1080 units then
    // cover 540 pixels.
    canvas->UpdateRoot();
    auto& root = *dynamic_cast<RectTransform*>(&canvasObject->transform());
    EXPECT_NEAR(root.rect().width, 1080, 0.01f); // the canvas keeps reference units
    EXPECT_NEAR(root.WorldRect().width, 540, 0.01f);
}

} // namespace
