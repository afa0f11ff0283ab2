/*
 * Lays out the login picker as a tree of UI objects and registers that builder under the dialog's
 * template path. BuildDialog works from the root inward: the dialog component goes on first, then
 * a panel with a vertical layout, then the panel's sections in the order they stack. Each section,
 * label and button is stored in the dialog's public fields as soon as it exists, so the dialog
 * never has to search its own tree. Labels start with empty text here.
 */
#include "account/PickLoginDialog.h"
#include "core/app/UITemplateKit.h"
#include "ui/UIAssetPaths.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace Talvorin {

using namespace UITemplateKit;

namespace {

// The panel's side padding of 60 on each side leaves 900 - 120 = 780, which is the content width.
// Change these two and the padding together, or the sections no longer fill the panel exactly.
constexpr float kPanelWidth = 900.0f;
constexpr float kContentWidth = 780.0f;

// Fixes only the width. The height starts at 0 and no preferred height is asked for (-1), so the
// stacked children decide it.
Engine::GameObject* Column(const char* name, Engine::GameObject& parent, float spacing) {
    auto* object = Node(name, &parent, {kContentWidth, 0});
    PreferredSize(*object, kContentWidth, -1);
    auto& column = object->AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.childAlignment = Engine::TextAnchor::UpperCenter;
    return object;
}

// The name goes to the node only; the label itself starts empty, so "Title" or "TermText" is not
// shown to the player.
Engine::TextLabel& Text(Engine::GameObject& parent, const char* name, float size,
                        Engine::Color color = Engine::Color::White()) {
    auto* object = Node(name, &parent, {kContentWidth, 0});
    PreferredSize(*object, kContentWidth, -1);
    return AddLabel(*object, "", size, Engine::TextAlignment::Center, color);
}

// Fills both references passed in. The label is looked up by name, so AddButton has to create a
// child called "Label".
void PickButton(Engine::GameObject& parent, const char* name, const char* sprite, Engine::Ref<Engine::Button>& button,
                Engine::Ref<Engine::TextLabel>& label) {
    auto* object = Node(name, &parent, {620, 130});
    PreferredSize(*object, 620, 130);
    button = &AddButton(*object, sprite, "", 50);
    label = object->FindChild("Label")->GetComponent<Engine::TextLabel>();
}

void BuildDialog(Engine::GameObject& root) {
    Rect(root).Stretch();
    auto& dialog = root.AddComponent<PickLoginDialog>();
    root.AddComponent<Engine::CanvasGroup>();
    // The dimmer takes every touch that misses the panel.
    root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.72f));
    auto* panel = Node("Panel", &root, {kPanelWidth, 0});
    AddImage(*panel, UIAssetPaths::kDialogPanel);
    auto& column = panel->AddComponent<Engine::VerticalLayoutGroup>();
    column.spacing = 34;
    column.padding = {60, 60, 70, 70};
    column.childForceExpandHeight = false;
    column.childForceExpandWidth = false;
    column.childAlignment = Engine::TextAnchor::UpperCenter;
    // The panel is created with height 0 and takes its height from its content, so it follows the
    // sections in use.
    panel->AddComponent<Engine::ContentSizeFitter>().SetVerticalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);

    auto* title = Column("TitlePanel", *panel, 0);
    dialog.titlePanel = &Rect(*title);
    dialog.titleText = &Text(*title, "Title", 64, Engine::Color(1.0f, 0.88f, 0.55f));
    auto* description = Column("DescriptionPanel", *panel, 0);
    dialog.descriptionPanel = &Rect(*description);
    dialog.descriptionText = &Text(*description, "Description", 46);

    auto* buttons = Column("ButtonPanel", *panel, 24);
    dialog.buttonPanel = &Rect(*buttons);
    PickButton(*buttons, "FacebookButton", UIAssetPaths::kButtonPurple, dialog.facebookButton, dialog.facebookText);
    PickButton(*buttons, "GoogleButton", UIAssetPaths::kButtonGreen, dialog.googleButton, dialog.googleText);
    PickButton(*buttons, "AppleButton", UIAssetPaths::kButtonGreen, dialog.appleButton, dialog.appleText);
    PickButton(*buttons, "GuestButton", UIAssetPaths::kButtonRed, dialog.guestButton, dialog.guestText);
    PickButton(*buttons, "CancelButton", UIAssetPaths::kButtonRed, dialog.cancelButton, dialog.cancelText);

    auto* toggles = Node("TogglePanel", panel, {kContentWidth, 90});
    PreferredSize(*toggles, kContentWidth, 90);
    dialog.togglePanel = &Rect(*toggles);
    auto* toggleObject = Node("SuppressToggle", toggles, {kContentWidth, 90});
    // Offsets count from the centre: -780 / 2 + 40 = -350, so the 72 wide box spans -386 to -314,
    // just inside the left edge at -390.
    auto& box = AddImage(*Node("Box", toggleObject, {72, 72}, {-kContentWidth / 2 + 40, 0}), UIAssetPaths::kToggleOff);
    auto& check = AddImage(*Node("Check", &box.gameObject(), {72, 72}), UIAssetPaths::kToggleOn);
    auto& toggle = toggleObject->AddComponent<Engine::Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    dialog.suppressToggle = &toggle;
    // The text is 780 - 110 = 670 wide and centred at 50, so it starts at -285 and stays clear of
    // the box, which ends at -314.
    dialog.toggleText = &AddLabel(*Node("Label", toggleObject, {kContentWidth - 110, 80}, {50, 0}), "", 40,
                                  Engine::TextAlignment::Left);

    auto* bottom = Column("BottomTextPanel", *panel, 16);
    dialog.bottomTextPanel = &Rect(*bottom);
    dialog.bottomText = &Text(*bottom, "BottomText", 38);
    dialog.termText = &Text(*bottom, "TermText", 34);
    dialog.termText->SetRaycastTarget(true); // links are found under the pointer
}

} // namespace

void PickLoginDialog::RegisterTemplates() {
    // Makes repeated calls harmless: once the path is known, nothing is registered again.
    if (!Engine::Templates::Contains(kTemplatePath))
        Engine::Templates::Register(kTemplatePath, BuildDialog);
}

} // namespace Talvorin
