// The debug panel's interface, laid out in code (sizes in reference pixels).
#include "debug/DebugPanel.h"
#include "debug/DebugPanelViewport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/TextLabel.h"

#include <functional>

namespace Kestro {

namespace {

using Engine::Vector2;

// Makes a named object under the parent and hands back its RectTransform, which is how the code
// below nests one element in another.
Engine::RectTransform& Child(const char* name, Engine::GameObject& parent) {
    return Engine::GameObject::Create(name, &parent)->AddComponent<Engine::RectTransform>();
}

// Anchoring to the parent's opposite corners with a zero size delta gives the rect exactly the
// parent's size. It resets the offsets too, so a caller that wants an inset must set it after this
// call. The pivot only picks the point that stays fixed when the size changes later.
void Stretch(Engine::RectTransform& rect, Vector2 pivot = {0.5f, 0.5f}) {
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot(pivot);
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

using Fit = Engine::ContentSizeFitter::FitMode;

} // namespace

// Makes a tinted image that serves as the button's graphic, with a black label stretched over it.
// The button comes back without a listener or a size: the caller adds both.
Engine::Button& DebugPanelViewport::CreateButton(const std::string& name, const std::string& label, Engine::Color color,
                                                 Engine::GameObject& parent) {
    auto& rect = Child(name.c_str(), parent);
    auto& image = rect.gameObject().AddComponent<Engine::Image>();
    image.SetColor(color);
    auto& button = rect.gameObject().AddComponent<Engine::Button>();
    button.targetGraphic = &image;
    auto& labelRect = Child("Label", rect.gameObject());
    Stretch(labelRect);
    auto& text = labelRect.gameObject().AddComponent<Engine::TextLabel>();
    text.SetFont(arial());
    text.SetFontSize(12);
    text.SetColor(Engine::Color::Black());
    text.SetAlignment(Engine::TextAlignment::Center);
    // The label covers the whole button, so it is kept out of raycasts and the pointer meets the
    // button's own image.
    text.SetRaycastTarget(false);
    text.SetText(label);
    return button;
}

// Under the root stand three siblings, Panel, Console and Controls, made in the order they are to
// be drawn. Categories and Fields are children of Panel, so they stack in its vertical layout. The
// members set here are what the rest of the class works through.
void DebugPanelViewport::BuildInterface() {
    // This may be null; the background colours of the panel and the console then fall back to
    // fixed ones.
    auto* panel = GetComponent<DebugPanel>();
    auto& rootRect = Child(kRootName, gameObject());
    Engine::GameObject& root = rootRect.gameObject();
    root.SetAsFirstSibling();
    mRoot = &root;
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kSortingOrder;
    canvas.pixelPerfect = true;
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referencePixelsPerUnit = 100;
    scaler.referenceResolution = {800, 600};
    // A match of 0.7 lets the screen's height weigh more than its width when the 800 by 600
    // reference is scaled.
    scaler.matchWidthOrHeight = 0.7f;
    rootGroup = &root.AddComponent<Engine::CanvasGroup>();

    auto& panelRect = Child("Panel", root);
    Engine::GameObject& panelObject = panelRect.gameObject();
    // Only the height follows the content. The width comes from the anchors set below, which span
    // the parent's top edge, and the top pivot makes the panel grow downwards as rows are added.
    panelObject.AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(Fit::PreferredSize);
    auto& panelLayout = panelObject.AddComponent<Engine::VerticalLayoutGroup>();
    panelLayout.childForceExpandWidth = true;
    panelLayout.childForceExpandHeight = true;
    // The right padding of 65 is taken up by the button column: 60 for a button's minimum width
    // and 5 for the column's own right padding. Change these numbers together.
    panelLayout.SetPadding({0, 65, 0, 0});
    panelObject.AddComponent<Engine::Image>().SetColor(panel ? panel->bgColor : Engine::Color(0, 0.5f, 1, 0.5f));
    panelGroup = &panelObject.AddComponent<Engine::CanvasGroup>();
    panelRect.SetAnchors({0, 1}, {1, 1});
    panelRect.SetPivot({0, 1});
    panelRect.SetSizeDelta({0, 0});
    panelRect.SetAnchoredPosition({0, 0});

    // Built before Controls, so the button column is drawn over the console and stays within reach
    // while the console is shown.
    BuildConsole(root);

    categoriesRect = &Child("Categories", panelObject);
    // The cells wrap to the width the panel leaves. On a canvas 800 wide, 65 of panel padding and
    // 5 + 5 of the grid's own leave 725, enough for 7 cells (7 * 100 + 6 * 4 = 724).
    auto& grid = categoriesRect->gameObject().AddComponent<Engine::GridLayoutGroup>();
    grid.SetPadding({5, 5, 5, 5});
    grid.cellSize = {100, 40};
    grid.spacing = {4, 4};
    categoriesRect->SetPivot({0, 1});

    fieldsRect = &Child("Fields", panelObject);
    auto& fieldsLayout = fieldsRect->gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    fieldsLayout.SetPadding({5, 5, 0, 5});
    fieldsLayout.spacing = 3;
    fieldsLayout.childForceExpandWidth = false;
    fieldsLayout.childForceExpandHeight = false;
    fieldsRect->SetPivot({0, 1});

    auto& controlsRect = Child("Controls", root);
    Engine::GameObject& controls = controlsRect.gameObject();
    mControls = &controls;
    auto& controlsLayout = controls.AddComponent<Engine::VerticalLayoutGroup>();
    controlsLayout.SetPadding({5, 5, 5, 5});
    controlsLayout.spacing = 3;
    controlsLayout.SetChildAlignment(Engine::TextAnchor::UpperRight);
    controlsLayout.childForceExpandWidth = false;
    controlsLayout.childForceExpandHeight = false;
    auto& controlsFit = controls.AddComponent<Engine::ContentSizeFitter>();
    controlsFit.SetHorizontalFit(Fit::PreferredSize);
    controlsFit.SetVerticalFit(Fit::PreferredSize);

    struct Control {
        const char* name;
        const char* label;
        Engine::Ref<Engine::Button>* slot;
        std::function<void()> press;
    };
    // The LOCK button has no member of its own; this local only gives its table entry a slot to
    // fill.
    Engine::Ref<Engine::Button> lockButton;
    const Control table[] = {
        {"Lock", "LOCK", &lockButton, [this] { Lock(); }},
        {"Clear", "CLEAR", &clearButton, [] { DebugPanel::Clear(); }},
        {"IgnoreDefLog", "IGNORE\nDEFLOG", &ignoreButton,
         [this] {
             // Each press flips the model's current flag. Without a model the flag counts as off,
             // so the press asks to ignore.
             auto* model = DebugPanel::Existing();
             IngorDefLog(!(model && model->ignoreDefLog));
         }},
        {"ShowAll", "SHOW\nALL", &showAllButton, [] { DebugPanel::TurnAll(true); }},
        {"HideAll", "HIDE\nALL", &hideAllButton, [] { DebugPanel::TurnAll(false); }},
    };
    for (const Control& control : table) {
        auto& button = CreateButton(control.name, control.label, kControlColor, controls);
        auto& element = button.gameObject().AddComponent<Engine::LayoutElement>();
        // Five buttons of at least 60, four gaps of 3 and 5 + 5 of padding make the column at
        // least 322 high.
        element.SetMinWidth(60);
        element.SetMinHeight(60);
        button.GetComponent<Engine::RectTransform>()->SetPivot({1, 1});
        button.onClick.AddListener(control.press);
        *control.slot = &button;
    }
    // Must follow the loop, which is what fills ignoreButton.
    ignoreButtonImg = ignoreButton->GetComponent<Engine::Image>();

    // The column stands at the right, beside the panel's 65-pixel right padding.
    controls.transform().SetLocalScale(Engine::Vector3::One());
    controlsRect.SetPivot({1, 1});
    controlsRect.SetAnchors({1, 1}, {1, 1});
    // Measured from the parent's top right corner, where both the pivot and the anchors lie: flush
    // with the right edge and 72 down.
    controlsRect.SetAnchoredPosition({0, -72});
    // Runs the layout at once, so the sizes are settled when this method returns.
    Engine::Canvas::ForceUpdateCanvases();
}

// Nests Console, Scroll View, ViewPort and Content, with the scrollbar beside ViewPort inside
// Scroll View. ViewPort clips, and Content is the part that moves and holds the rows.
void DebugPanelViewport::BuildConsole(Engine::GameObject& parent) {
    auto* panel = GetComponent<DebugPanel>();
    auto& console = Child("Console", parent);
    consoleGroup = &console.gameObject().AddComponent<Engine::CanvasGroup>();
    consoleGroup->alpha = 1;

    auto& scrollRect = Child("Scroll View", console.gameObject());
    auto& scroll = scrollRect.gameObject().AddComponent<Engine::ScrollRect>();
    scrollRect.gameObject().AddComponent<Engine::Image>().SetColor(panel ? panel->consoleColor
                                                                         : Engine::Color(1, 0.5f, 0, 1));
    Stretch(scrollRect);

    auto& viewport = Child("ViewPort", scrollRect.gameObject());
    viewport.gameObject().AddComponent<Engine::Image>().SetColor({1, 0.5f, 0, 1});
    viewport.gameObject().AddComponent<Engine::RectMask2D>();
    Stretch(viewport, {0, 1});
    // Leaves a strip of 53 at the right for the scrollbar, whose width below must match.
    viewport.SetOffsetMax({-53, 0});

    auto& content = Child("Content", viewport.gameObject());
    auto& layout = content.gameObject().AddComponent<Engine::VerticalLayoutGroup>();
    // The left padding of 16 is the value of kConsolePadding in the header; keep the two equal.
    layout.SetPadding({16, 0, 16, 0});
    layout.spacing = 0;
    layout.SetChildAlignment(Engine::TextAnchor::UpperLeft);
    layout.childControlWidth = true;
    layout.childControlHeight = true;
    layout.childForceExpandWidth = true;
    layout.childForceExpandHeight = false;
    auto& fit = content.gameObject().AddComponent<Engine::ContentSizeFitter>();
    // Content grows with its rows, and that height is what gives the view something to scroll. The
    // width is left to the anchors, so it follows ViewPort.
    fit.SetVerticalFit(Fit::PreferredSize);
    fit.SetHorizontalFit(Fit::Unconstrained);
    // With the pivot at the top left, the top edge stays put while the height grows, so new rows
    // extend the list downwards.
    Stretch(content, {0, 1});
    consoleContentRect = &content;

    auto& barRect = Child("Scrollbar Vertical", scrollRect.gameObject());
    barRect.gameObject().AddComponent<Engine::Image>().SetColor({1, 1, 1, 0.3f});
    auto& bar = barRect.gameObject().AddComponent<Engine::Scrollbar>();
    bar.direction = Engine::Scrollbar::Direction::BottomToTop;
    barRect.SetAnchors({1, 0}, {1, 1});
    barRect.SetPivot({1, 1});
    barRect.SetAnchoredPosition({0, 0});
    barRect.SetSizeDelta({53, 0});
    auto& sliding = Child("Sliding Area", barRect.gameObject());
    Stretch(sliding);
    // The area is inset by 10 and the handle reaches 10 beyond it on each side, so the handle
    // still fills the bar's width (53 - 20 + 20 = 53) and keeps a length of at least 20 however
    // long the list gets.
    sliding.SetOffsetMin({10, 10});
    sliding.SetOffsetMax({-10, -10});
    auto& handle = Child("Handle", sliding.gameObject());
    auto& handleImage = handle.gameObject().AddComponent<Engine::Image>();
    Stretch(handle);
    handle.SetOffsetMin({-10, -10});
    handle.SetOffsetMax({10, 10});
    bar.handleRect = &handle;
    bar.targetGraphic = &handleImage;

    scroll.horizontal = false;
    scroll.vertical = true;
    scroll.content = &content;
    scroll.viewport = &viewport;
    scroll.verticalScrollbar = &bar;
    consoleScrollRect = &scroll;

    // The console is built over the upper half of the root at full width: 300 of a height of 600.
    console.SetAnchors({0, 0.5f}, {1, 1});
    console.SetPivot({0.5f, 0.5f});
    console.SetSizeDelta({0, 0});
    consoleRect = &console;
}

} // namespace Kestro
