/*
 * Builds the debug menu's object tree in code: a canvas with a background, a title, a close button
 * and a scrolling list, plus one hidden row that serves as the pattern for the entries.
 * DebugMenu::Build fills in the menu's four references as it creates the objects they point to.
 * The pattern row hangs under the root and not under the scroll content, so it takes no place in
 * the list.
 */
#include "core/app/UITemplateKit.h"
#include "debug/DebugMenu.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

constexpr float kRowHeight = 120;
const Engine::Color kPanel{0.08f, 0.08f, 0.12f, 0.94f};
const Engine::Color kField{1, 1, 1, 0.9f};

// Text on the left; the input field, the button or the label on the right, one at a time.
Engine::GameObject& BuildRowTemplate(Engine::GameObject& root) {
    // Measured from the row's centre, the text spans -490 to -90 and each right-hand part -55 to
    // 485, inside the row's -500 to 500. The three right-hand parts lie on top of each other.
    auto* row = Node("DebugItemField", &root, {1000, kRowHeight});
    PreferredSize(*row, -1, kRowHeight);
    AddImage(*row, "", {1, 1, 1, 0.08f});
    auto* text = Node("Text", row, {400, kRowHeight - 10}, {-290, 0});
    AddLabel(*text, "", 40, Engine::TextAlignment::Left);

    auto* inputObject = Node("InputField", row, {540, kRowHeight - 24}, {215, 0});
    auto& background = AddImage(*inputObject, "", kField);
    auto& input = inputObject->AddComponent<Engine::InputField>();
    input.targetGraphic = &background;
    auto* inputText = Node("Text", inputObject, {510, kRowHeight - 30});
    input.textComponent = &AddLabel(*inputText, "", 40, Engine::TextAlignment::Left, {0.1f, 0.1f, 0.1f, 1});

    auto* buttonObject = Node("Button", row, {540, kRowHeight - 24}, {215, 0});
    AddButton(*buttonObject, UIAssetPaths::kButtonGreen, "", 40);

    auto* label = Node("Label", row, {540, kRowHeight - 10}, {215, 0});
    AddLabel(*label, "", 36, Engine::TextAlignment::Left, {0.8f, 1, 0.8f, 1});
    // Left inactive, the pattern neither draws over the menu nor takes clicks.
    row->SetActive(false);
    return *row;
}

} // namespace

void DebugMenu::Build(Engine::GameObject& root) {
    Rect(root).Stretch();
    root.AddComponent<Engine::Canvas>().sortingOrder = kSortingOrder;
    root.AddComponent<Engine::CanvasScaler>();
    auto& menu = root.AddComponent<DebugMenu>();
    AddImage(*Fill("Background", &root), "", kPanel);

    auto* title = Node("Title", &root, {600, 120});
    Anchor(Rect(*title), {0.5f, 1}, {0.5f, 1});
    Rect(*title).SetAnchoredPosition({0, -40});
    AddLabel(*title, "DEBUG", 72);

    auto* close = Node("CloseBtn", &root, {140, 120});
    Anchor(Rect(*close), {1, 1}, {1, 1});
    Rect(*close).SetAnchoredPosition({-30, -40});
    menu.closeBtn = &AddButton(*close, UIAssetPaths::kButtonPurple, "X", 60);

    auto* scroll = Engine::GameObject::Create("ScrollView", &root);
    auto& scrollRect = Rect(*scroll);
    scrollRect.SetAnchors({0, 0}, {1, 1});
    scrollRect.SetOffsetMin({40, 40});
    // The title and the close button start 40 below the top and are 120 high, so they end at 160;
    // starting the list at 200 leaves a gap of 40.
    scrollRect.SetOffsetMax({-40, -200});
    auto& contentRect = AddVerticalScroll(*scroll);
    auto& view = *scroll->GetComponent<Engine::ScrollRect>();
    view.movementType = Engine::ScrollRect::MovementType::Clamped;
    Engine::GameObject* content = &contentRect.gameObject();
    auto& layout = content->AddComponent<Engine::VerticalLayoutGroup>();
    layout.spacing = 8;
    // Rows keep their preferred height instead of sharing out spare space. Ten rows then ask for
    // 10 * 120 + 9 * 8 = 1272 before any padding, and the fitter below gives the content that
    // height to scroll through.
    layout.childForceExpandHeight = false;
    content->AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    menu.scrollView = &view;
    menu.scrollViewContent = &contentRect;
    menu.debugItemFieldTemplate = &BuildRowTemplate(root);
}

} // namespace Talvorin
