/*
 * Builds the encounter dialog's object tree in code and registers it under the template path of
 * QVEncounterDialog. The builder works from the root inwards: full-screen backdrop, panel, then
 * title, heart row, descriptions and button groups from top to bottom. As each part is made it is
 * stored in the matching reference field of the dialog component, which is how the dialog reaches
 * its nodes later. Descriptions, button groups, the sample heart and the root itself are left
 * inactive, and texts start empty.
 */
#include "boardgame/BoardGameTemplates.h"
#include "boardgame/DebugHeart.h"
#include "boardgame/QVEncounterDialog.h"
#include "core/app/UITemplateKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

namespace {

constexpr const char* kHeart = "Assets/Art/BoardGame/EncounterHeart.png";
constexpr const char* kHeartGlow = "Assets/Art/BoardGame/EncounterHeartGlow.png";

Engine::TextLabel& Description(Engine::GameObject& panel, const char* name, Engine::Vector2 at) {
    auto& label = AddLabel(*Node(name, &panel, {820, 200}, at), "", 44, Engine::TextAlignment::Center,
                           Engine::Color(0.95f, 0.9f, 1.0f));
    label.gameObject().SetActive(false);
    return label;
}

// The label is not returned by AddButton, so it is looked up by the child name "Label"; if there
// is no such child, the out-parameter becomes null while the button is still set. The whole group
// is switched off, not just the button.
Engine::GameObject& ButtonGroup(Engine::GameObject& panel, const char* group, const char* name, Engine::Vector2 at,
                                const char* sprite, Engine::Button*& button, Engine::TextLabel*& label) {
    auto* object = Node(group, &panel, {600, 150}, at);
    button = &AddButton(*Node(name, object, {560, 130}), sprite, "", 50);
    auto* text = button->gameObject().FindChild("Label");
    label = text ? text->GetComponent<Engine::TextLabel>() : nullptr;
    object->SetActive(false);
    return *object;
}

} // namespace

void RegisterQVEncounterDialog() {
    Engine::Templates::Register(QVEncounterDialog::kTemplatePath, [](Engine::GameObject& root) {
        Rect(root).Stretch();
        root.AddComponent<Engine::CanvasGroup>();
        // Covers the whole screen at 60% opacity, so the board stays dimly visible behind the
        // panel.
        root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.6f));
        auto& dialog = root.AddComponent<QVEncounterDialog>();
        auto* panel = Node("Panel", &root, {940, 1000}, {0, -120});
        AddImage(*panel, UIAssetPaths::kDialogPanel);
        auto* titlePanel = Node("titlePanel", panel, {860, 110}, {0, 410});
        dialog.titlePanel = titlePanel;
        dialog.title = &AddLabel(*Node("title", titlePanel, {860, 110}), "", 58, Engine::TextAlignment::Center,
                                 Engine::Color(1.0f, 0.88f, 0.55f));
        auto* container = Node("dialogImageContainer", panel, {860, 130}, {0, 280});
        dialog.dialogImageContainer = container;
        auto* hearts = Node("heartParent", container, {860, 120});
        auto& row = hearts->AddComponent<Engine::HorizontalLayoutGroup>();
        // Without forced expansion the hearts keep their own width and sit together in the middle.
        // Seven hearts of 100 units with gaps of 16 take 796 of the row's 860 units; eight would
        // need 912.
        row.spacing = 16;
        row.childForceExpandHeight = false;
        row.childForceExpandWidth = false;
        row.childAlignment = Engine::TextAnchor::MiddleCenter;
        dialog.heartParent = hearts;
        // The heart everyone is copied from stays outside the row, hidden.
        auto* heart = Node("heartTemplate", container, {100, 100});
        AddImage(*heart, kHeart);
        // Half as wide again as the heart, so it shows 25 units beyond each side; it ignores
        // raycasts so that this rim catches no taps.
        auto* glow = Node("heartGlow", heart, {150, 150});
        AddImage(*glow, kHeartGlow).SetRaycastTarget(false);
        auto& debugHeart = heart->AddComponent<DebugHeart>();
        debugHeart.heartGlow = glow;
        // Switched off separately from the heart, so that activating a heart does not light its
        // glow as well.
        glow->SetActive(false);
        heart->SetActive(false);
        dialog.heartTemplate = &debugHeart;
        dialog.descA = &Description(*panel, "descA", {0, 120});
        Engine::Button* green = nullptr;
        Engine::TextLabel* greenLabel = nullptr;
        dialog.buttonGroupA = &ButtonGroup(*panel, "buttonGroupA", "GreenButton0", {0, -290},
                                           UIAssetPaths::kButtonGreen, green, greenLabel);
        dialog.descB = &Description(*panel, "descB", {0, -110});
        Engine::Button* purple = nullptr;
        Engine::TextLabel* purpleLabel = nullptr;
        // The group centres are 140 units apart, so the 130-unit buttons keep a gap of 10 although
        // the 150-unit groups overlap slightly.
        dialog.buttonGroupB = &ButtonGroup(*panel, "buttonGroupB", "PurpleButton0", {0, -430},
                                           UIAssetPaths::kButtonPurple, purple, purpleLabel);
        dialog.greenButton0 = green;
        dialog.greenButton0Label = greenLabel;
        dialog.purpleButton0 = purple;
        dialog.purpleButton0Label = purpleLabel;
        root.SetActive(false);
    });
}

} // namespace Talvorin::BoardGameTemplates
