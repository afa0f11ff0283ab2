/*
 * Builds the template of the opponent dialog. The registered lambda fills a root with a panel, the
 * dialog component, six avatar choices, a description and two buttons, and stores the parts in the
 * dialog's references. The dialog has to be added before the grid is filled, because the loop
 * takes its count from the dialog's own array.
 */
#include "boardgame/BoardGameOpponentDialog.h"
#include "boardgame/BoardGameTemplates.h"
#include "core/app/UITemplateKit.h"
#include "core/localization/DataBase.h"
#include "core/localization/LocalizeUIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "ui/UIAssetPaths.h"

namespace Talvorin::BoardGameTemplates {

using namespace UITemplateKit;

void RegisterBoardGameOpponentDialog() {
    Engine::Templates::Register(BoardGameOpponentDialog::kTemplatePath, [](Engine::GameObject& root) {
        auto& panel = DialogPanel(root, {960, 1400}, "qv.selectcharacter.title");
        auto& dialog = root.AddComponent<BoardGameOpponentDialog>();
        auto& grid = ChoiceGrid(panel, {860, 600}, {0, 170}, 250, 3);
        for (std::size_t i = 0; i < dialog.choices.size(); ++i) {
            dialog.choices[i] = &AddAvatarChoice(grid.gameObject(), "choice" + std::to_string(i), 250);
        }
        auto* text = Node("textGroup", &panel, {860, 110}, {0, -220});
        AddLabel(*text, "qv.selectcharacter.desc", 42, Engine::TextAlignment::Center, Engine::Color(0.9f, 0.85f, 1.0f));
        text->AddComponent<LocalizeUIText>().dataBase = DataBase::BoardGame;
        dialog.textGroup = text;
        auto& paid = DialogButton(panel, "paidButton", {0, -370}, UIAssetPaths::kButtonPurple, "", DataBase::Common);
        dialog.paidButton = &paid;
        // The paid button's text stays unset if the button has no child named Label.
        if (auto* label = paid.gameObject().FindChild("Label")) {
            dialog.paidButtonText = label->GetComponent<Engine::TextLabel>();
        }
        dialog.confirmButton =
            &DialogButton(panel, "confirmButton", {0, -530}, UIAssetPaths::kButtonGreen, "app.ok", DataBase::Common);
        // The root is left inactive, so a dialog made from it has to be activated before it shows.
        root.SetActive(false);
    });
}

} // namespace Talvorin::BoardGameTemplates
