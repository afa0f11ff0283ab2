/*
 * Builds interface scenes in a headless app, renders them to an image in memory and checks pixels
 * at known canvas points. The fixture sets up the canvas and event system, Node and Solid place
 * objects on it, and At turns a canvas point into a pixel of the frame. Layout takes effect as
 * frames are stepped, so the pixel tests step the app before they look. Text layout, the
 * screenshot option and the letterbox arithmetic are checked here too.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/io/ImageData.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Material.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Texture2D.h"
#include "engine/ui/Toggle.h"
#include "tests/harness/HeadlessApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;

namespace {

// The offscreen frame is half the canvas: 540 x 960 pixels for 1080 x 1920 units.
struct Pixel {
    // Plain ints, so channel differences can go negative; alpha is left out.
    int r, g, b;
};

class OffscreenRenderTest : public ::testing::Test {
protected:
    // The member app is constructed before this body runs, so the headless app already exists when
    // the first objects are created.
    OffscreenRenderTest() {
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvasObject->AddComponent<CanvasScaler>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A null parent means the canvas. Position is measured from the parent's centre with y up: on
    // the 1080 x 1920 canvas, {-300, 600} puts the centre at (240, 1560), which is where the
    // widget test looks for the red image.
    GameObject* Node(const std::string& name, GameObject* parent, Vector2 size, Vector2 position) {
        auto* o = GameObject::Create(name, parent ? parent : canvasObject);
        auto& rt = o->AddComponent<RectTransform>();
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return o;
    }
    Image& Solid(const std::string& name, GameObject* parent, Vector2 size, Vector2 position, Color color) {
        auto& image = Node(name, parent, size, position)->AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    // A canvas point (units, y up) to the frame's pixel.
    static Pixel At(const ImageData& image, float x, float y) {
        // Halves the units and flips y, since image rows run downwards: (240, 1560) gives column
        // 120, row 180. The image must be 540 pixels wide and 960 high, x from 0 to below 1080,
        // and y above 0, because y = 0 would land on row 960, one past the last.
        int px = static_cast<int>(x * 0.5f), py = static_cast<int>(960 - y * 0.5f);
        const auto* p = image.pixels.data() + (static_cast<std::size_t>(py) * 540 + static_cast<std::size_t>(px)) * 4;
        return {p[0], p[1], p[2]};
    }
    // The tolerance applies to each channel by itself, in steps of the 0 to 255 range.
    static void ExpectNear(Pixel p, Pixel expected, const char* what, int tolerance = 6) {
        EXPECT_NEAR(p.r, expected.r, tolerance) << what;
        EXPECT_NEAR(p.g, expected.g, tolerance) << what;
        EXPECT_NEAR(p.b, expected.b, tolerance) << what;
    }

    void BuildEveryWidget();

    Testing::HeadlessApp app;
    GameObject* canvasObject = nullptr;
};

// One of every widget kind, with flat colours at known places.
void OffscreenRenderTest::BuildEveryWidget() {
    Solid("Background", nullptr, {1080, 1920}, {}, Color(0, 0, 1)); // blue
    Solid("Red", nullptr, {200, 200}, {-300, 600}, Color(1, 0, 0));
    // The group's alpha has to reach its child: white at one half over blue gives about (128, 128,
    // 255).
    auto& faded = Node("Faded", nullptr, {200, 200}, {0, 600})->AddComponent<CanvasGroup>();
    faded.alpha = 0.5f;
    Solid("White", &faded.gameObject(), {200, 200}, {}, Color(1, 1, 1));
    auto* viewport = Node("Viewport", nullptr, {200, 200}, {300, 600});
    viewport->AddComponent<RectMask2D>();
    // Five times as wide as its parent: unclipped it would run from x 340 to 1340, while the
    // viewport spans 740 to 940. The test reads x = 1000 and must find the background.
    Solid("Wide", viewport, {1000, 100}, {}, Color(0, 1, 0)); // clipped to the viewport

    // 9-sliced image from a texture whose border is black and middle yellow.
    auto texture = Texture2D::Create(30, 30);
    auto& px = texture->EditPixels();
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // The outer 10 pixels on each side, matching the four border widths of 10 given to the
            // sprite below.
            bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            std::uint8_t* p = px.data() + (y * 30 + x) * 4;
            p[0] = border ? 0 : 255;
            p[1] = border ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    auto sliced = Sprite::Create(texture, Rect(0, 0, 30, 30), {0.5f, 0.5f}, 100, Vector4(10, 10, 10, 10));
    auto& panel = Solid("Sliced", nullptr, {400, 200}, {-200, 200}, Color::White());
    panel.SetSprite(sliced);
    panel.SetType(ImageType::Sliced);

    auto& fill = Solid("Radial", nullptr, {200, 200}, {300, 200}, Color(1, 0, 1));
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    fill.SetFillOrigin(2);    // from the top
    fill.SetFillAmount(0.5f); // clockwise: the right half

    // The same red as the image named Red. Only the material differs, and the test expects that
    // one to stay red while this one loses its colour.
    auto& grey = Solid("Greyscale", nullptr, {100, 100}, {-400, -200}, Color(1, 0, 0));
    grey.GetMaterialInstance()->SetFloat("_Greyscale", 1);

    auto& raw = Node("Raw", nullptr, {100, 100}, {-250, -200})->AddComponent<RawImage>();
    raw.SetTexture(texture);
    // 0.4 to 0.6 of 30 pixels is pixel 12 to 18, well inside the yellow 10 to 20, so no border
    // colour can bleed in.
    raw.SetUvRect(Rect(0.4f, 0.4f, 0.2f, 0.2f)); // the yellow middle only

    auto& label = Node("Title", nullptr, {800, 120}, {0, -400})->AddComponent<TextLabel>();
    label.SetFontSize(80);
    label.SetColor(Color(1, 1, 1));
    label.SetText("<b>Mirelo</b> <u>story</u> <color=#FF0000>red</color>");

    auto& button =
        Solid("Button", nullptr, {300, 100}, {-200, -600}, Color(0, 0.5f, 0)).gameObject().AddComponent<Button>();
    button.targetGraphic = button.GetComponent<Image>();
    auto& toggle =
        Solid("Toggle", nullptr, {80, 80}, {100, -600}, Color(0.5f, 0.5f, 0.5f)).gameObject().AddComponent<Toggle>();
    // The check mark is a yellow square at the toggle's centre, canvas point (640, 360), where the
    // test expects it because the toggle is on.
    toggle.graphic = &Solid("Check", &toggle.gameObject(), {40, 40}, {}, Color(1, 1, 0));
    toggle.SetIsOn(true);

    auto* sliderObject = Node("Slider", nullptr, {400, 40}, {0, -750});
    sliderObject->AddComponent<Image>().SetColor(Color(0.2f, 0.2f, 0.2f));
    auto& slider = sliderObject->AddComponent<Slider>();
    auto& fillArea = Solid("Fill", sliderObject, {0, 0}, {}, Color(1, 0.5f, 0));
    // The next line uses the result unchecked. The cast relies on Node having given the object a
    // RectTransform.
    slider.fillRect = dynamic_cast<RectTransform*>(&fillArea.transform());
    // Anchored to the whole slider with no size of its own, so the fill's extent follows from its
    // anchors.
    slider.fillRect->SetAnchors({0, 0}, {1, 1});
    slider.SetValue(0.5f);

    auto* scrollObject = Node("Scroll", nullptr, {300, 300}, {350, -250});
    scrollObject->AddComponent<RectMask2D>();
    auto& scroll = scrollObject->AddComponent<ScrollRect>();
    auto* content = Node("Content", scrollObject, {300, 10}, {});
    auto& list = content->AddComponent<VerticalLayoutGroup>();
    // With expanding and height control off, the rows keep their own height of 90. The fitter then
    // sizes the content to hold all six, more than the 300 units of the scroll area, so there is
    // something to scroll.
    list.childForceExpandHeight = false;
    list.childControlHeight = false;
    content->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 6; ++i)
        Solid("Row" + std::to_string(i), content, {300, 90}, {}, i % 2 ? Color(0, 1, 1) : Color(1, 1, 1));
    scroll.content = dynamic_cast<RectTransform*>(&content->transform());
    auto* bar = Node("Scrollbar", scrollObject, {20, 300}, {140, 0});
    auto& scrollbar = bar->AddComponent<Scrollbar>();
    scrollbar.direction = Scrollbar::Direction::BottomToTop;
    scrollbar.handleRect = dynamic_cast<RectTransform*>(&Solid("Handle", bar, {0, 0}, {}, Color(0, 0, 0)).transform());
    scroll.verticalScrollbar = &scrollbar;

    auto* fieldObject = Node("Name", nullptr, {400, 80}, {0, -900});
    fieldObject->AddComponent<Image>().SetColor(Color(1, 1, 1));
    auto& field = fieldObject->AddComponent<InputField>();
    auto& fieldText = Node("Text", fieldObject, {380, 70}, {})->AddComponent<TextLabel>();
    fieldText.SetColor(Color(0, 0, 0));
    field.textComponent = &fieldText;
    field.SetText("Anna");
}

TEST_F(OffscreenRenderTest, EveryWidgetKindDrawsWithoutADisplay) {
    BuildEveryWidget();
    app.StepFrames(2); // layout settles
    ImageData frame;
    ASSERT_TRUE(Display::RenderOffscreen(540, 960, frame));
    ASSERT_EQ(frame.width, 540);

    // The probe points are 540 plus the x and 960 plus the y given when the widget was built.
    ExpectNear(At(frame, 240, 1560), {255, 0, 0}, "red image");
    ExpectNear(At(frame, 540, 1560), {128, 128, 255}, "white at half alpha over blue", 8);
    ExpectNear(At(frame, 840, 1560), {0, 255, 0}, "clipped green inside the mask");
    ExpectNear(At(frame, 1000, 1560), {0, 0, 255}, "clipped green outside the mask");
    // The panel is 400 wide around x = 340, so its left edge is at 140 and this point lies 6 units
    // inside the border.
    ExpectNear(At(frame, 140 + 6, 1160), {0, 0, 0}, "sliced border");
    ExpectNear(At(frame, 340, 1160), {255, 255, 0}, "sliced middle");
    // 50 units to either side of the fill's centre at x = 840, one point in the filled half and
    // one in the empty half.
    ExpectNear(At(frame, 840 + 50, 1160), {255, 0, 255}, "radial fill, filled half");
    ExpectNear(At(frame, 840 - 50, 1160), {0, 0, 255}, "radial fill, empty half");
    Pixel g = At(frame, 140, 760);
    // Compares the channels with each other and not with a fixed grey, so the test does not depend
    // on how the material weighs red.
    EXPECT_NEAR(g.r, g.g, 4) << "greyscale material";
    EXPECT_NEAR(g.g, g.b, 4) << "greyscale material";
    ExpectNear(At(frame, 290, 760), {255, 255, 0}, "raw image through its uv rect");
    ExpectNear(At(frame, 640, 360), {255, 255, 0}, "toggle check mark");
    // The track runs from x 340 to 740, so a value of 0.5 ends the fill at 540; the probes lie 150
    // units before and after that.
    ExpectNear(At(frame, 540 - 150, 210), {255, 128, 0}, "slider fill up to the value", 8);
    ExpectNear(At(frame, 540 + 150, 210), {51, 51, 51}, "slider track past the value", 8);

    // Text over the blue background: the label's white and the colour tag's red both show.
    int white = 0, red = 0;
    // Covers the label's whole box, 800 x 120 around (540, 560), at every second pixel: 200 x 30
    // samples. Glyph edges blend with the blue behind them, hence loose colour limits and a low
    // count instead of exact points.
    for (float x = 140; x < 940; x += 4)
        for (float y = 500; y < 620; y += 4) {
            Pixel p = At(frame, x, y);
            white += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            red += p.r > 128 && p.g < 64 && p.b < 128 ? 1 : 0;
        }
    EXPECT_GT(white, 20) << "the label's own colour";
    EXPECT_GT(red, 20) << "the <color> tag";
}

TEST_F(OffscreenRenderTest, TextWrapsTheSameHeadlessAndOffscreen) {
    auto& label = Node("Story", nullptr, {500, 800}, {})->AddComponent<TextLabel>();
    label.SetFontSize(42);
    label.SetText(
        "She <i>hesitated</i> at the door, then <b>knocked twice</b> and <size=120%>waited</size> for an answer.");
    // Taken before Display::Start, so this is the layout without a display; the one further down
    // is taken while the offscreen display runs.
    auto headless = label.Layout();
    ASSERT_TRUE(Display::Start({DisplayMode::Offscreen, 540, 960, "mirelo", "", 0}));
    ImageData frame;
    app.StepFrames(1);
    auto offscreen = label.Layout();
    // Has to stop the test on a mismatch, because the loop indexes both line lists with the
    // headless count.
    ASSERT_EQ(headless.lines.size(), offscreen.lines.size());
    for (std::size_t i = 0; i < headless.lines.size(); ++i) {
        EXPECT_EQ(headless.lines[i].glyphCount, offscreen.lines[i].glyphCount);
        EXPECT_FLOAT_EQ(headless.lines[i].width, offscreen.lines[i].width);
    }
    Display::Stop();
}

TEST_F(OffscreenRenderTest, ScreenshotIsTheFrameAfterTheRequestedFrames) {
    Solid("Green", nullptr, {1080, 1920}, {}, Color(0, 1, 0));
    auto path = std::filesystem::path(app.DataPath()) / "shot.png";
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    options.screenshotPath = path.string();
    // Two frames pass without a file; the third step writes it and asks the application to quit.
    options.screenshotFrames = 2;
    ASSERT_TRUE(Display::Start(options));
    app.StepFrames(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    app.StepFrames(1);
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(Application::IsQuitRequested());
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto image = ImageData::DecodePng(bytes);
    ASSERT_TRUE(image) << image.error();
    ExpectNear(At(*image, 540, 960), {0, 255, 0}, "screenshot pixel");
    Display::Stop();
}

TEST(LetterboxTest, CanvasFitsCentredAndPointsMapBack) {
    // The scale is the smaller of 1000 / 1080 and 960 / 1920, so 0.5. That makes the canvas 540 x
    // 960 and leaves 460 columns, 230 on each side.
    Letterbox box = Letterbox::Fit(1000, 960, 1080, 1920);
    EXPECT_EQ(box.width, 540);
    EXPECT_EQ(box.height, 960);
    EXPECT_EQ(box.x, 230);
    float cx = 0, cy = 0;
    // The window point is the middle of the box's top edge. Taking off the 230 and dividing by 0.5
    // gives x = 540; window y runs down and canvas y up, so 0 becomes 1920.
    box.ToCanvas(230 + 270, 0, 1080, 1920, cx, cy);
    EXPECT_NEAR(cx, 540, 0.01f);
    EXPECT_NEAR(cy, 1920, 0.01f);
}

} // namespace

// The dissolve draws through the software renderer as composited: the guide's dark half is
// cut down to the background, its bright half shows the image.
TEST_F(OffscreenRenderTest, DissolvedImageShowsOnlyWhereTheGuideIsAboveTheSlice) {
    Solid("Background", nullptr, {1080, 1920}, {}, Color(0, 0, 1));
    auto& image = Solid("Dissolving", nullptr, {400, 200}, {0, 0}, Color(1, 1, 0));
    // Two RGBA pixels, black on the left and white on the right, stretched over the image. Against
    // a slice of 0.5 the left half falls below and is cut, while the right half stays.
    std::vector<std::uint8_t> guide = {0, 0, 0, 255, 255, 255, 255, 255};
    auto material = image.GetMaterialInstance();
    material->SetTexture("_SliceGuide", std::make_shared<Texture2D>(2, 1, guide));
    material->SetFloat("_SliceAmount", 0.5f);
    app.StepFrames(1);
    ImageData frame;
    ASSERT_TRUE(Display::RenderOffscreen(540, 960, frame));
    // The image spans x 340 to 740, so 100 units either side of the centre are the middles of the
    // guide's two pixels, far from the edge between them.
    ExpectNear(At(frame, 540 - 100, 960), {0, 0, 255}, "cut half");
    ExpectNear(At(frame, 540 + 100, 960), {255, 255, 0}, "kept half");
}
