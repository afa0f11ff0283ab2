/*
 * Builds the avatar dialog's object tree in code and registers the builder under the path that
 * Show asks for. The builder fills the dialog's references to its buttons, picture and choices,
 * which Setup later wires with behaviour. The panel, button, choice and grid helpers take sizes
 * and keys as parameters and know nothing of this dialog, so they can serve other board game
 * templates.
 */
#include "boardgame/BoardGameAvatarDialog.h"
#include "boardgame/BoardGameAvatarToggleButton.h"
#include "boardgame/BoardGameTemplates.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/DataBase.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

namespace {

constexpr const char* kOutline = "Assets/Art/BoardGame/ChoiceOutline.png";

} // namespace

// Stretches the root as a dark, 78 percent opaque backdrop and returns the panel inside it, so
// callers add their content to the panel and their component to the root. The title is placed from
// the centre: a panel of 960 by 1500 gets a title 880 wide at y 660, which is 90 below its top
// edge.
Engine::GameObject& DialogPanel(Engine::GameObject& root, Engine::Vector2 size, const char* titleKey) {
    Rect(root).Stretch();
    root.AddComponent<Engine::CanvasGroup>();
    root.AddComponent<Engine::Image>().SetColor(Engine::Color(0.04f, 0.02f, 0.08f, 0.78f));
    auto* panel = Node("Panel", &root, size);
    AddImage(*panel, UIAssetPaths::kDialogPanel);
    auto* title = Node("Title", panel, {size.x - 80, 110}, {0, size.y / 2 - 90});
    AddLabel(*title, titleKey, 60, Engine::TextAlignment::Center, Engine::Color(1.0f, 0.88f, 0.55f));
    title->AddComponent<LocalizeUIText>().dataBase = DataBase::BoardGame;
    return *panel;
}

Engine::Button& DialogButton(Engine::GameObject& panel, const char* name, Engine::Vector2 at, const char* sprite,
                             const char* labelKey, DataBase database) {
    auto& button = AddButton(*Node(name, &panel, {560, 130}, at), sprite, labelKey, 50);
    auto* label = button.gameObject().FindChild("Label");
    // An empty key leaves the label without a localizer. The key is dereferenced, so it must not
    // be null.
    if (label && *labelKey) {
        label->AddComponent<LocalizeUIText>().dataBase = database;
    }
    return button;
}

// Sizes follow the cell: at 190 the picture is about 163, the glow 204, so that it reaches past
// the cell, and the border 190. The frame is the button's target graphic; the picture and outlines
// ignore raycasts so that they do not take the tap from it.
BoardGameAvatarToggleButton& AddAvatarChoice(Engine::GameObject& parent, const std::string& name, float size) {
    auto* cell = Node(name, &parent, {size, size});
    auto& choice = cell->AddComponent<BoardGameAvatarToggleButton>();
    auto& frame = AddImage(*Fill("frame", cell), UIAssetPaths::kToggleOff);
    auto& avatar = AddImage(*Node("avatar", cell, {size * 0.86f, size * 0.86f}), "");
    avatar.SetPreserveAspect(true);
    avatar.SetRaycastTarget(false);
    choice.avatar = &avatar;
    // Outlines over the picture: gold for the chosen, pink for the roulette's pick.
    auto outline = [&](const char* part, Engine::Color color, float grow) -> Engine::Image& {
        auto& image = AddImage(*Node(part, cell, {size + grow, size + grow}), kOutline, color);
        image.SetRaycastTarget(false);
        // Both outlines start hidden, so a new choice looks neither chosen nor picked.
        image.gameObject().SetActive(false);
        return image;
    };
    choice.glow = &outline("glow", Engine::Color(1.0f, 0.82f, 0.3f), 14);
    choice.border = &outline("border", Engine::Color(1.0f, 0.4f, 0.72f), 0);
    auto& button = cell->AddComponent<Engine::Button>();
    button.targetGraphic = &frame;
    choice.button = &button;
    return choice;
}

Engine::GridLayoutGroup& ChoiceGrid(Engine::GameObject& panel, Engine::Vector2 size, Engine::Vector2 at, float cell,
                                    int columns) {
    auto* grid = Node("choices", &panel, size, at);
    auto& layout = grid->AddComponent<Engine::GridLayoutGroup>();
    layout.cellSize = {cell, cell};
    layout.spacing = {24, 24};
    layout.constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = columns;
    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
    return layout;
}

// Has to run before the dialog is first shown, since Show gets nothing from an unregistered path.
void RegisterBoardGameAvatarDialog() {
    Engine::Templates::Register(BoardGameAvatarDialog::kTemplatePath, [](Engine::GameObject& root) {
        auto& panel = DialogPanel(root, {960, 1500}, "qv.changeavatar.title");
        auto& dialog = root.AddComponent<BoardGameAvatarDialog>();
        auto* main = Node("mainAvatar", &panel, {380, 420}, {0, 360});
        auto& mainImage = AddImage(*main, "");
        mainImage.SetPreserveAspect(true);
        dialog.mainAvatar = &mainImage;
        // Four cells of 190 with three gaps of 24 take 832 of the 880 width, and the two rows
        // needed for eight choices take 404 of the 440 height. A ninth choice would need a third
        // row and a taller grid.
        auto& grid = ChoiceGrid(panel, {880, 440}, {0, -160}, 190, 4);
        for (std::size_t i = 0; i < dialog.choices.size(); ++i) {
            dialog.choices[i] = &AddAvatarChoice(grid.gameObject(), "choice" + std::to_string(i), 190);
        }
        dialog.confirmButton =
            &DialogButton(panel, "confirmButton", {0, -580}, UIAssetPaths::kButtonGreen, "app.ok", DataBase::Common);
        // Left inactive, so that building the tree does not put it on screen by itself.
        root.SetActive(false);
    });
}

} // namespace Talvorin::BoardGameTemplates
