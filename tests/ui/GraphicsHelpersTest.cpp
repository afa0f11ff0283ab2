/*
 * Checks the small stateless helpers for text, shaders, dragging, bounds, cameras, sprites and
 * panels with fixed inputs and worked results. The pure calculations run on their own, while tests
 * that create objects or read the log first start a headless app. Bad input is expected to give a
 * neutral result, such as 0, null or empty bounds, in some cases with a warning.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "tests/harness/HeadlessApp.h"
#include "ui/BoundsHelpers.h"
#include "ui/CameraHelpers.h"
#include "ui/DragThresholdSetup.h"
#include "ui/ShaderHelpers.h"
#include "ui/SpriteHelpers.h"
#include "ui/TextHelpers.h"
#include "ui/UIHelpers.h"
#include "ui/UIUV1Normalizer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Talvorin;

TEST(TextHelpersTest, ColoredTextWritesRgbOnly) {
    EXPECT_EQ(TextHelpers::GetColoredText({1, 0, 0, 1}, "x"), "<color=#FF0000>x</color>");
    // The alpha of 0.2 leaves no trace. Green is 0.5 * 255 = 127.5, rounded up to 128, which is 80
    // in hex.
    EXPECT_EQ(TextHelpers::GetColoredText({0, 0.5f, 1, 0.2f}, "y"), "<color=#0080FF>y</color>");
}

TEST(TextHelpersTest, Recasing) {
    struct Case {
        const char* in;
        const char* camel;
        const char* pascal;
        const char* title;
    };
    // In "a__b" the part between the underscores is empty. It adds nothing to the joined forms,
    // but the title keeps a space for each underscore and so has two.
    const std::vector<Case> cases = {
        {"snake_case_text", "snakeCaseText", "SnakeCaseText", "Snake Case Text"},
        {"a__b", "aB", "AB", "A  B"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextHelpers::SnakeToCamel(c.in), c.camel) << c.in;
        EXPECT_EQ(TextHelpers::SnakeToPascal(c.in), c.pascal) << c.in;
        EXPECT_EQ(TextHelpers::SnakeToTitle(c.in), c.title) << c.in;
    }
    EXPECT_EQ(TextHelpers::PascalToTitle("PascalToTitle"), "Pascal To Title");
    // A run of digits is one word: there is a space before the 1 and before the E, but none
    // between 1 and 2.
    EXPECT_EQ(TextHelpers::PascalToTitle("Book12Ending"), "Book 12 Ending");
    EXPECT_EQ(TextHelpers::PascalToCamel("Pascal"), "pascal");
}

TEST(ShaderHelpersTest, NamesMatchExactly) {
    EXPECT_EQ(ShaderHelpers::GetStencilComparisonValue("Equal"), 3.0f);
    // The lookup is case-sensitive, and a name it does not know gives 0 instead of an error.
    EXPECT_EQ(ShaderHelpers::GetStencilComparisonValue("equal"), 0.0f);
    EXPECT_EQ(ShaderHelpers::GetStencilComparisonValue(""), 0.0f);
    EXPECT_EQ(ShaderHelpers::GetStencilOperationValue("DecrWrap"), 7.0f);
    EXPECT_EQ(ShaderHelpers::GetStencilOperationValue("Nope"), 0.0f);
    // The flags are the bits 8, 4, 2 and 1 in argument order, so the first and third make 8 + 2 =
    // 10.
    EXPECT_EQ(ShaderHelpers::GetColorMaskValue(true, false, true, false), 10.0f);
}

TEST(DragThresholdSetupTest, CentimetresToWholePixels) {
    // 160 / 2.54 * 0.5 is about 31.5 and gives 31.
    EXPECT_EQ(DragThresholdSetup::ThresholdPixels(0.0f, 0.5f), 31); // 160 dpi fallback
    EXPECT_EQ(DragThresholdSetup::ThresholdPixels(254.0f, 1.0f), 100);
    // 320 / 2.54 * 0.5 is about 62.99, so a result of 62 shows that the fraction is cut off and
    // not rounded.
    EXPECT_EQ(DragThresholdSetup::ThresholdPixels(320.0f, 0.5f), 62);
}

TEST(BoundsHelpersTest, EmptyRectGivesItsPosition) {
    Testing::HeadlessApp app;
    // The point is random, so a few draws are taken; with no width or height each must be the
    // position itself.
    for (int i = 0; i < 5; ++i) {
        Engine::Vector2 p = BoundsHelpers::RandomPointInRect({10, 10, 0, 0});
        EXPECT_EQ(p.x, 10.0f);
        EXPECT_EQ(p.y, 10.0f);
    }
    // The position is the middle of the area and not a corner: a width of 4 reaches 2 to either
    // side.
    Engine::Vector2 p = BoundsHelpers::RandomPointInRect({0, 0, 4, 2});
    EXPECT_LE(std::abs(p.x), 2.0f);
    EXPECT_LE(std::abs(p.y), 1.0f);
    // Centre (1, 2) with size (4, 6) gives a left edge of 1 - 2 = -1 and a top of 2 + 3 = 5.
    Engine::Rect r = BoundsHelpers::BoundsToRect({{1, 2, 0}, {4, 6, 0}});
    EXPECT_EQ(r.xMin(), -1.0f);
    EXPECT_EQ(r.yMax(), 5.0f);
}

TEST(CameraHelpersTest, LayerIndexWrapsAndMissesWarn) {
    Testing::HeadlessApp app;
    auto* top = &Engine::GameObject::Create("Top")->AddComponent<Engine::Camera>();
    // The top layer is the sign bit, so the shift is done unsigned and the stored mask is
    // negative.
    top->cullingMask = static_cast<int>(1u << 31);
    auto* second = &Engine::GameObject::Create("Second")->AddComponent<Engine::Camera>();
    second->cullingMask = 1 << 1;

    // Indexes wrap at 32: 33 becomes layer 1 and -1 becomes layer 31.
    EXPECT_EQ(CameraHelpers::GetCameraFromLayerIndex(33), second);
    EXPECT_EQ(CameraHelpers::GetCameraFromLayerIndex(-1), top);
    EXPECT_EQ(CameraHelpers::GetCameraFromLayerIndex(4), nullptr);
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning, "Did not find camera with specified layer index!!!"), 1);
    // Neither camera draws layer 4, yet the safe variant still falls back to a camera instead of
    // null.
    EXPECT_NE(CameraHelpers::GetCameraFromLayerMaskSafe(1 << 4), nullptr);

    Engine::Bounds none = CameraHelpers::GetCameraBounds(nullptr, 0, 0);
    EXPECT_EQ(none.size, Engine::Vector3());
    EXPECT_TRUE(app.Logs().Contains("Camera not found"));
    // The size is half the height, so the view is 10 high and, at aspect 0.5, 5 wide. The extra
    // 1.0 adds the width once more, giving 10, and the 0.0 leaves the height alone.
    second->orthographicSize = 5;
    second->SetAspect(0.5f);
    Engine::Bounds b = CameraHelpers::GetCameraBounds(second, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(b.size.x, 10.0f);
    EXPECT_FLOAT_EQ(b.size.y, 10.0f);
}

TEST(SpriteHelpersTest, NoRendererGivesEmptyBoundsAndAWarning) {
    Testing::HeadlessApp app;
    auto* object = Engine::GameObject::Create("Empty");
    Engine::Bounds b = SpriteHelpers::GetBounds(object->transform());
    EXPECT_EQ(b.size, Engine::Vector3());
    EXPECT_EQ(SpriteHelpers::GetBounds2(object->transform()).size, Engine::Vector3());
    // Each of the two calls warns once.
    EXPECT_EQ(app.Logs().Count(Engine::LogType::Warning), 2);
}

TEST(UIHelpersTest, PanelRectIsTheScreenRectangleOfTheCorners) {
    Testing::HeadlessApp app;
    auto* root = Engine::GameObject::Create("Canvas");
    root->AddComponent<Engine::RectTransform>();
    root->AddComponent<Engine::Canvas>();
    auto* panel = Engine::GameObject::Create("Panel", root);
    auto& rect = panel->AddComponent<Engine::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({200, 100});
    rect.SetAnchoredPosition({300, 400});
    // No frame is stepped here, so the layout has to be forced before the corners are read.
    Engine::Canvas::ForceUpdateCanvases();
    Engine::Rect r = UIHelpers::GetPanelRect(rect, nullptr);
    // The panel is centred on (300, 400), so its lower left corner is 300 - 100 = 200 and 400 - 50
    // = 350.
    EXPECT_FLOAT_EQ(r.xMin(), 200.0f);
    EXPECT_FLOAT_EQ(r.yMin(), 350.0f);
    EXPECT_FLOAT_EQ(r.width, 200.0f);
    EXPECT_FLOAT_EQ(r.height, 100.0f);
    Engine::Bounds b = UIHelpers::GetPanelBounds(rect);
    EXPECT_FLOAT_EQ(b.center.x, 300.0f);
    EXPECT_FLOAT_EQ(b.size.y, 100.0f);
}

TEST(UIUV1NormalizerTest, SixVerticesGetTheQuadCoordinates) {
    // Two vertices more than the quad needs: the marked last one must keep its values, as only the
    // first six are written.
    std::vector<UIStreamVertex> stream(8);
    stream[7].uv1 = {9, 9, 9, 9};
    UIUV1Normalizer::ModifyVertices(stream);
    EXPECT_EQ(stream[1].uv1.y, 1.0f);
    EXPECT_EQ(stream[4].uv1.x, 1.0f);
    EXPECT_EQ(stream[4].uv1.y, 0.0f);
    EXPECT_EQ(stream[7].uv1.x, 9.0f);
}
