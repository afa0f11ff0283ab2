// UI layout, hit testing and the software renderer's frame cost.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistry.h"
#include "engine/io/ImageData.h"
#include "engine/render/Display.h"
#include "engine/render/DisplayBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Returns the object so that callers can chain AddComponent for the visible part. The
// RectTransform is added first, and BM_BusyScreenSoftwareFrame depends on it when it casts the
// object's transform.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 size, Vector2 position = {}) {
    auto* o = GameObject::Create(name, parent);
    auto& rt = o->AddComponent<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return o;
}

GameObject* MakeCanvas() {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    return canvas;
}

// 20 scrolling lists of 10 rows; each row a horizontal group of an icon, a text and
// 7 badges: 2,021 nodes, every one under a layout group.
struct BigTree {
    GameObject* canvas;
    // Raw pointers in creation order: row r of panel p is at p * 10 + r, so panel 3, row 4 is
    // entry 34. They own nothing and hold only while the scene's objects live.
    std::vector<TextLabel*> labels;
};

BigTree BuildBigTree() {
    BigTree tree;
    tree.canvas = MakeCanvas();
    auto* column = Node("Column", tree.canvas, {1080, 1920});
    auto& columnLayout = column->AddComponent<VerticalLayoutGroup>();
    columnLayout.childForceExpandHeight = false;
    for (int p = 0; p < 20; ++p) {
        auto* panel = Node("Panel" + std::to_string(p), column, {1080, 100});
        auto& list = panel->AddComponent<VerticalLayoutGroup>();
        list.spacing = 4;
        list.childForceExpandHeight = false;
        // The panel's height of 100 is only a starting value. The fitter asks for the height of
        // its content: ten rows of 80 with nine gaps of 4 make 836, before any padding.
        panel->AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int r = 0; r < 10; ++r) {
            auto* row = Node("Row", panel, {1080, 80});
            auto& h = row->AddComponent<HorizontalLayoutGroup>();
            h.childForceExpandWidth = false;
            h.spacing = 6;
            row->AddComponent<LayoutElement>().SetPreferredHeight(80);
            Node("Icon", row, {80, 80})->AddComponent<Image>();
            auto& label = Node("Text", row, {400, 80})->AddComponent<TextLabel>();
            label.SetFontSize(32);
            label.SetText("Row " + std::to_string(r));
            tree.labels.push_back(&label);
            for (int b = 0; b < 7; ++b)
                Node("Badge", row, {40, 40})->AddComponent<Image>();
        }
    }
    return tree;
}

// One text changes; the next layout pass and a hit test follow.
void BM_LayoutAndHitTestAfterOneChange(benchmark::State& state) {
    ResetRegistry::ResetAll();
    Application::SetHeadless(true);
    BigTree tree = BuildBigTree();
    // The layout of the freshly built tree is done before the clock runs, so the timed passes
    // don't pay for the first build.
    LayoutRebuilder::RebuildDirty();
    LayoutRebuilder::RebuildDirty();
    int i = 0;
    for (auto _ : state) {
        tree.labels[static_cast<std::size_t>(i % 200)]->SetText((i & 1) ? "Changed text" : "Row");
        ++i;
        LayoutRebuilder::RebuildDirty();
        // The point is the same as in BM_HitTest2000Nodes, so the gap between the two results is
        // roughly the cost of the text change and its layout pass.
        auto hits = Canvas::RaycastAll({300, 1500});
        benchmark::DoNotOptimize(hits.data());
    }
    // One column, 20 panels, 200 rows and 200 * 9 row children make 2,021; the canvas is not
    // counted. The number is written by hand and must follow any change to the loops in
    // BuildBigTree.
    state.counters["nodes"] = 2021;
}
BENCHMARK(BM_LayoutAndHitTestAfterOneChange)->Unit(benchmark::kMicrosecond);

// Hit testing alone over the same tree.
void BM_HitTest2000Nodes(benchmark::State& state) {
    // The previous benchmark ends without a reset, so its tree has to be cleared here before a new
    // one is built.
    ResetRegistry::ResetAll();
    Application::SetHeadless(true);
    // The returned struct can be dropped because it holds only pointers; the objects stay in the
    // scene.
    BuildBigTree();
    LayoutRebuilder::RebuildDirty();
    for (auto _ : state) {
        auto hits = Canvas::RaycastAll({300, 1500});
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_HitTest2000Nodes)->Unit(benchmark::kMicrosecond);

// A busy screen: 300 images and 50 text runs, drawn by SDL's software renderer
// into a 540 x 960 surface. Each frame moves the whole screen by a unit, so every frame
// is drawn whole rather than only where it changed.
void BM_BusyScreenSoftwareFrame(benchmark::State& state) {
    ResetRegistry::ResetAll();
    Application::SetHeadless(true);
    auto* canvas = Node("Screen", MakeCanvas(), {1080, 1920});
    for (int i = 0; i < 300; ++i) {
        // The multipliers scatter the images the same way on each run. x stays within -450 to 449
        // and y within -850 to 849: image 30 gets 1110 % 900 - 450 = -240 and 1590 - 850 = 740.
        auto& image = Node("Image", canvas, {120, 120},
                           {static_cast<float>((i * 37) % 900) - 450.0f, static_cast<float>((i * 53) % 1700) - 850.0f})
                          ->AddComponent<Image>();
        // An alpha of 0.8 makes overlapping images blend instead of simply covering each other.
        image.SetColor(Color(static_cast<float>(i % 7) / 7.0f, 0.5f, 1.0f, 0.8f));
    }
    for (int i = 0; i < 50; ++i) {
        auto& label =
            Node("Text", canvas, {900, 60}, {0, static_cast<float>(i * 36) - 900.0f})->AddComponent<TextLabel>();
        label.SetFontSize(30);
        // The bold and colour tags put rich-text handling and changes of style into each line.
        label.SetText("Line " + std::to_string(i) + ": <b>the story</b> goes <color=#903DC9FF>on</color>");
    }
    auto backend = DisplayBackend::CreateOffscreen();
    DisplayOptions options;
    options.mode = DisplayMode::Offscreen;
    backend->Open(options);
    DrawList list;
    auto* screen = dynamic_cast<RectTransform*>(&canvas->transform());
    int frame = 0;
    for (auto _ : state) {
        // The offset alternates between 1 and 0, so it differs from the frame before yet never
        // drifts off the screen.
        screen->SetAnchoredPosition({static_cast<float>(++frame % 2), 0});
        Display::BuildFrame(list);
        backend->Present(list);
    }
    state.counters["vertices"] = static_cast<double>(list.VertexCount());
}
BENCHMARK(BM_BusyScreenSoftwareFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
