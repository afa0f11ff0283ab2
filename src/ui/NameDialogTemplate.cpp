/*
 * Builds the name dialog's object tree and stores its controls in the NameDialog fields that
 * Initialize later fills with text and listeners. Unlike a panel arranged by layout groups, this
 * one has a fixed height, and its rows are placed by hand at offsets from the panel's centre.
 * PronounToggle makes the three check box rows, which a shared ToggleGroup then ties together.
 */
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "ui/NameDialog.h"
#include "ui/UIAssetPaths.h"
#include "ui/UITemplates.h"

namespace Talvorin::UITemplates {

using namespace UITemplateKit;

namespace {

constexpr float kPanelWidth = 900.0f;
// Leaves (900 - 780) / 2 = 60 free on each side of the panel.
constexpr float kRowWidth = 780.0f;

// A check box with its label, on a row at `y` of the panel.
Engine::Toggle& PronounToggle(Engine::GameObject& panel, const char* name, float y,
                              Engine::Ref<Engine::TextLabel>& label) {
    auto* row = Node(name, &panel, {kRowWidth, 90}, {0, y});
    // The box centre lies 40 inside the row's left edge, at -390 + 40 = -350. The label further
    // down starts at 50 - 670 / 2 = -285, to the right of the box.
    auto& box = AddImage(*Node("Box", row, {72, 72}, {-kRowWidth / 2 + 40, 0}), UIAssetPaths::kToggleOff);
    auto& check = AddImage(*Node("Check", &box.gameObject(), {72, 72}), UIAssetPaths::kToggleOn);
    auto& toggle = row->AddComponent<Engine::Toggle>();
    toggle.targetGraphic = &box;
    toggle.graphic = &check;
    label = &AddLabel(*Node("Label", row, {kRowWidth - 110, 80}, {50, 0}), "", 44, Engine::TextAlignment::Left);
    return toggle;
}

} // namespace

void RegisterNameDialog() {
    Engine::Templates::Register(NameDialog::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        root.AddComponent<Engine::CanvasGroup>();
        root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.72f));
        auto& dialog = root.AddComponent<NameDialog>();

        // Half the height is 590. The lowest control, the cancel button at -510 with a half height
        // of 65, ends at -575, so a further row needs a taller panel.
        auto* panel = Node("Panel", &root, {kPanelWidth, 1180});
        AddImage(*panel, UIAssetPaths::kDialogPanel);
        const auto text = [&](const char* name, float y, float size, Engine::Color color) {
            return &AddLabel(*Node(name, panel, {kRowWidth, 90}, {0, y}), "", size, Engine::TextAlignment::Center,
                             color);
        };
        dialog.Title = text("Title", 480, 64, Engine::Color(1.0f, 0.88f, 0.55f));
        dialog.SubTitle1 = text("SubTitle1", 360, 44, Engine::Color(0.85f, 0.8f, 1.0f));

        auto* field = Node("NameInput", panel, {kRowWidth, 120}, {0, 230});
        AddImage(*field, UIAssetPaths::kDialogPanel, Engine::Color(0.2f, 0.16f, 0.3f));
        auto& input = field->AddComponent<Engine::InputField>();
        input.contentType = Engine::InputField::ContentType::Name;
        input.textComponent = &AddLabel(*Fill("Text", field), "", 50);
        auto& hint =
            AddLabel(*Fill("Placeholder", field), "", 44, Engine::TextAlignment::Center, Engine::Color(1, 1, 1, 0.45f));
        // One label serves as both placeholder and EnterNameTxt, so the localized text that
        // NameDialog sets there appears as the hint in the empty field.
        input.placeholder = &hint;
        dialog.EnterNameTxt = &hint;
        dialog.NameInput = &input;

        dialog.SubTitle2 = text("SubTitle2", 90, 44, Engine::Color(0.85f, 0.8f, 1.0f));
        // This node just carries the group component. The toggle rows are children of the panel,
        // and SetGroup is what makes them members.
        auto* group = Node("PronounToggleGroup", panel, {kRowWidth, 10}, {0, 0});
        auto& toggles = group->AddComponent<Engine::ToggleGroup>();
        // Tapping the chosen toggle does not clear it, so a choice can be changed but not
        // withdrawn.
        toggles.allowSwitchOff = false;
        dialog.PronounToggleGroup = &toggles;
        // Rows are 90 high and 100 apart, which leaves gaps of 10.
        auto& she = PronounToggle(*panel, "SheToggle", -20, dialog.ShePronounTxt);
        auto& he = PronounToggle(*panel, "HeToggle", -120, dialog.HePronounTxt);
        auto& they = PronounToggle(*panel, "TheyToggle", -220, dialog.TheyPronounTxt);
        for (Engine::Toggle* toggle : {&she, &he, &they})
            toggle->SetGroup(&toggles);
        dialog.ShePronounToggle = &she;
        dialog.HePronounToggle = &he;
        dialog.TheyPronounToggle = &they;

        dialog.ConfirmBtn =
            &AddButton(*Node("ConfirmBtn", panel, {620, 130}, {0, -370}), UIAssetPaths::kButtonGreen, "", 50);
        dialog.CancelBtn =
            &AddButton(*Node("CancelBtn", panel, {620, 130}, {0, -510}), UIAssetPaths::kButtonRed, "", 50);
    });
}

} // namespace Talvorin::UITemplates
